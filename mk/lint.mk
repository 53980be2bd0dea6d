# Layout by clang-format, slips by clang-tidy, which reads each file as its own processor would.

TIDY_TARGET := $(addprefix tidy-,$(wildcard boot/*.cpp console/*.cpp platform/*.cpp platform/*/*.cpp) \
                                 sim/sample_kernel.cpp)
TIDY_HOST := $(filter-out $(TIDY_TARGET),$(addprefix tidy-,$(wildcard image/*.cpp sim/*.cpp tests/*.cpp)))

.PHONY: lint lint-format $(TIDY_TARGET) $(TIDY_HOST)
lint: lint-format $(TIDY_TARGET) $(TIDY_HOST)

lint-format: | need-lint
	@$(call say,FORMAT,sources)
	$(Q)clang-format --dry-run --Werror $(wildcard */*.cpp */*.h platform/libc/*)

$(TIDY_TARGET): TIDY_FLAGS = --target=mips-linux-gnu -ffreestanding -nostdlibinc -std=c++20 -I.
$(TIDY_HOST): TIDY_FLAGS = -std=c++20 -I.
# Without carets, clang does not count aloud the warnings that it suppressed in system headers.
$(TIDY_TARGET) $(TIDY_HOST): tidy-%: % | need-lint
	@$(call say,TIDY,$<)
	$(Q)clang-tidy --quiet $< -- $(TIDY_FLAGS) $(LZMA_FLAGS) -fno-caret-diagnostics

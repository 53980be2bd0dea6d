# The Debian packages: `make deps` installs them, and the need-* checks point there when one is missing.

PACKAGES := make gcc g++ \
            binutils-mips-linux-gnu gcc-mips-linux-gnu g++-mips-linux-gnu \
            libc6-mips-cross libstdc++6-mips-cross \
            lzma-alone lzma-dev libunicorn-dev \
            libgtest-dev xz-utils clang-format clang-tidy

NEEDS := need-decoder need-cross need-host need-compressor need-emulator need-test need-lint
.PHONY: deps $(NEEDS)

deps:
	$(Q)missing=; \
	for package in $(PACKAGES); do \
	    dpkg-query -W -f '$${db:Status-Status}\n' $$package 2>/dev/null | grep -qx installed \
	        || missing="$$missing $$package"; \
	done; \
	[ -n "$$missing" ] || exit 0; \
	[ "$$(id -u)" = 0 ] && sudo= || sudo=sudo; \
	$$sudo apt-get update >&2 && \
	$$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing >&2

# Whatever uses a package waits for its check, and the checks wait for `deps` when that is a goal too.
# That keeps `make -j deps test` in order.
$(NEEDS): | $(filter deps,$(MAKECMDGOALS))

missing = { echo "$(1): not found; run 'make deps'" >&2; exit 1; }
need_tools = for tool in $(1); do command -v $$tool >/dev/null || $(call missing,$$tool); done
need_header = $(HOSTCXX) -E -x c++ -include $(1) /dev/null >/dev/null 2>&1 || $(call missing,$(1))

need-decoder:
	@[ -f $(LZMA_DIR)/LzmaDec.c ] || $(call missing,$(LZMA_DIR)/LzmaDec.c)

need-cross: need-decoder
	@$(call need_tools,$(addprefix $(CROSS_COMPILE),g++ gcc ld objcopy))

need-host:
	@$(call need_tools,$(firstword $(HOSTCXX)))

need-compressor:
	@$(call need_tools,lzma_alone)

need-emulator: need-host
	@$(call need_header,unicorn/unicorn.h)

need-test: need-cross need-compressor need-emulator
	@$(call need_tools,$(firstword $(HOSTCC)) xz)
	@$(call need_header,gtest/gtest.h)

need-lint: need-test
	@$(call need_tools,clang-format clang-tidy)

# The tests. Those under the sanitizers link sources that ship against stand-ins for what lies below them;
# the others run this build in a temporary folder, and boot what it writes.

wire_OBJECTS := $(addprefix $(OBJ)/checked/,tests/wire_test.o console/output.o console/uart.o)
format_OBJECTS := $(addprefix $(OBJ)/checked/,tests/format_test.o console/console.o console/format.o \
                                              console/number.o)
SUPPORT := $(OBJ)/host/tests/support.o
decoder_OBJECTS := $(addprefix $(OBJ)/checked/,tests/decoder_test.o boot/lzma_adapter.o LzmaDec.o) $(SUPPORT)
build_OBJECTS := $(OBJ)/host/tests/build_test.o $(SUPPORT)
boot_OBJECTS := $(OBJ)/host/tests/boot_test.o $(SUPPORT) $(BOARD_OBJECTS)
full_size_OBJECTS := $(OBJ)/host/tests/full_size_test.o $(SUPPORT) $(BOARD_OBJECTS)

wire_LDFLAGS := $(SANITIZERS)
format_LDFLAGS := $(SANITIZERS)
decoder_LDFLAGS := $(SANITIZERS)
boot_LDFLAGS := -lunicorn
full_size_LDFLAGS := -lunicorn

TESTS := wire format decoder build boot full_size
TEST_OBJECTS := $(sort $(foreach test,$(TESTS),$($(test)_OBJECTS)))
OBJECTS += $(TEST_OBJECTS)
PRODUCTS += $(TESTS:%=$(OBJ)/%_test)

$(TEST_OBJECTS): | need-test
# Optimising a test takes longer than running it.
$(OBJ)/host/tests/%.o: private HOST_OPTIMISE := -O0

$(foreach test,$(TESTS),$(eval $(OBJ)/$(test)_test: $($(test)_OBJECTS)))
$(TESTS:%=$(OBJ)/%_test): $(OBJ)/%_test:
	$(call link_host,$($*_LDFLAGS) -lgtest_main -lgtest -pthread)

.PHONY: test $(TESTS:%=test-%)
test: $(TESTS:%=test-%)
$(TESTS:%=test-%): test-%: $(OBJ)/%_test | need-test
	@$(call say,TEST,$<)
	$(Q)CROSS_COMPILE='$(CROSS_COMPILE)' $< --gtest_brief=1

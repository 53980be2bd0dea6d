# The tests. Each program links the sources that ship against its own stand-ins for what lies below them.

WIRE_TEST := $(addprefix $(OBJ)/checked/,tests/wire_test.o console/output.o console/uart.o)
FORMAT_TEST := $(addprefix $(OBJ)/checked/,tests/format_test.o console/console.o console/format.o \
                                           console/number.o)

TESTS := wire format
TEST_PROGRAMS := $(TESTS:%=$(OBJ)/%_test)
TEST_OBJECTS := $(WIRE_TEST) $(FORMAT_TEST)
OBJECTS += $(TEST_OBJECTS)
PRODUCTS += $(TEST_PROGRAMS)

$(OBJ)/wire_test: $(WIRE_TEST)
$(OBJ)/format_test: $(FORMAT_TEST)

$(TEST_OBJECTS): | need-test
$(TEST_PROGRAMS):
	$(call step,HOSTLD)
	$(Q)$(HOSTCXX) $(SANITIZERS) $^ -lgtest_main -lgtest -pthread -o $@

.PHONY: test $(TESTS:%=test-%)
test: $(CONSOLE_OBJECTS) $(TESTS:%=test-%)
$(TESTS:%=test-%): test-%: $(OBJ)/%_test
	@$(call say,TEST,$<)
	$(Q)$< --gtest_brief=1

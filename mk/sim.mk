# The simulated board, and the sample kernel.

BOARD_OBJECTS := $(OBJ)/host/sim/board.o $(OBJ)/host/sim/elf_file.o
SAMPLE_KERNEL := $(OBJ)/sample_kernel.bin
OBJECTS += $(BOARD_OBJECTS) $(OBJ)/host/sim/run.o $(OBJ)/mips/sim/sample_kernel.o
PRODUCTS += $(OBJ)/run $(SAMPLE_KERNEL) $(OBJ)/sample_kernel.linked $(OBJ)/mips/sim/sample_kernel.ld

$(BOARD_OBJECTS): | need-emulator

$(OBJ)/run: $(OBJ)/host/sim/run.o $(BOARD_OBJECTS)
	$(call link_host,-lunicorn)

.PHONY: run
run: all $(OBJ)/run
	$(Q)$(OBJ)/run $(O)/loader.elf

$(OBJ)/sample_kernel.linked: $(OBJ)/mips/sim/sample_kernel.ld $(OBJ)/mips/sim/sample_kernel.o $(CONSOLE_OBJECTS)
	$(call step,LD)
	$(Q)$(CROSS_COMPILE)ld $(TARGET_LDFLAGS) -T $^ -o $@

$(SAMPLE_KERNEL): $(OBJ)/sample_kernel.linked
	$(raw_binary)

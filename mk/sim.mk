# The simulated board, the benchmark and the sample kernel.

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

# The benchmark builds in a folder of its own, so that it never replaces the user's image.
BENCH_O := $(OBJ)/bench-build
OBJECTS += $(OBJ)/host/sim/bench.o
PRODUCTS += $(OBJ)/bench $(OBJ)/bench_kernel.bin

$(OBJ)/bench: $(OBJ)/host/sim/bench.o $(BOARD_OBJECTS)
	$(call link_host,-lunicorn)

.PHONY: bench clean-bench
bench: $(OBJ)/bench $(SAMPLE_KERNEL)
	$(Q)cat $(SAMPLE_KERNEL) "$$($(CROSS_COMPILE)gcc -print-file-name=libc.so.6)" >$(OBJ)/bench_kernel.bin
	$(Q)$(MAKE) O=$(BENCH_O) KERNEL=$(OBJ)/bench_kernel.bin STREAM=
	$(Q)$(OBJ)/bench $(BENCH_O)/loader.elf $(OBJ)/bench_kernel.bin $(BENCH_O)/obj/stream.lzma

clean: clean-bench
clean-bench:
	$(Q)[ ! -d $(BENCH_O) ] || { $(MAKE) O=$(BENCH_O) clean && rmdir --ignore-fail-on-non-empty $(BENCH_O); }

$(OBJ)/sample_kernel.linked: $(OBJ)/mips/sim/sample_kernel.ld $(OBJ)/mips/sim/sample_kernel.o $(CONSOLE_OBJECTS)
	$(call step,LD)
	$(Q)$(CROSS_COMPILE)ld $(TARGET_LDFLAGS) -T $^ -o $(PART)
	$(publish)

$(SAMPLE_KERNEL): $(OBJ)/sample_kernel.linked
	$(raw_binary)

# The code that runs on the board.

# These chips have no FPU. The code runs on any release 2 core, and is tuned for the 24Kc.
TARGET_CPU := -march=mips32r2 -mtune=24kc -mabi=32 -EB -msoft-float
# Linked for one address, and nobody sets up $gp.
TARGET_ADDRESSING := -fno-pic -mno-abicalls -G0
# No C library: only the compiler's own headers and ours can be included.
TARGET_BARE := -ffreestanding -nostdinc -iwithprefix include -Iplatform/libc -fno-stack-protector \
               -fno-asynchronous-unwind-tables
# A section for each function and variable, so that the link can drop the decoder's unused functions and
# put the data words in order.
TARGET_SECTIONS := -ffunction-sections -fdata-sections
# Nothing but the messages lies between the code and the stream.
TARGET_NO_TABLES := -fno-jump-tables -fno-tree-switch-conversion

TARGET_FLAGS := $(TARGET_CPU) $(TARGET_ADDRESSING) $(TARGET_BARE) $(TARGET_SECTIONS) $(TARGET_NO_TABLES) \
                -I. $(LZMA_FLAGS)
TARGET_CXXFLAGS := $(TARGET_FLAGS) -std=c++20 -Os -fno-exceptions -fno-rtti $(WARNINGS)
TARGET_ASFLAGS := $(TARGET_FLAGS) -Werror -Wa,--fatal-warnings
TARGET_LDFLAGS := -EB --gc-sections --fatal-warnings

# Boot time is the decoder's time, so it alone is built for speed. Each -f flag makes it both shorter and
# quicker in `make bench`; -O3 gains one more percent, but takes the loader past 10 KiB.
DECODER_OPTIMISE := -O2 -fno-schedule-insns -frename-registers
DECODER_CFLAGS := $(TARGET_FLAGS) $(DECODER_OPTIMISE) -Wall -Werror

CONSOLE_OBJECTS := $(addprefix $(OBJ)/mips/, \
    console/console.o console/format.o console/number.o console/output.o console/uart.o \
    platform/processor.o platform/uart_registers.o)
LOADER_OBJECTS := $(CONSOLE_OBJECTS) $(addprefix $(OBJ)/mips/, \
    boot/startup.o boot/main.o boot/data_words.o boot/stream_header.o boot/decode.o boot/lzma_adapter.o \
    platform/libc/string.o LzmaDec.o)
OBJECTS += $(LOADER_OBJECTS)

$(OBJ)/mips/%.o: %.cpp | need-cross
	$(call step,CXX)
	$(Q)$(CROSS_COMPILE)g++ $(TARGET_CXXFLAGS) -MD -MP -c $< -o $@

$(OBJ)/mips/%.o: %.S | need-cross
	$(call step,AS)
	$(Q)$(CROSS_COMPILE)gcc $(TARGET_ASFLAGS) -MD -MP -c $< -o $@

# The source is no prerequisite, as `make deps` may have yet to install it; the .d file names it later.
$(OBJ)/mips/LzmaDec.o: | need-cross
	$(call step,CC)
	$(Q)$(CROSS_COMPILE)gcc $(DECODER_CFLAGS) -MD -MP -c $(LZMA_DIR)/LzmaDec.c -o $@

# Nor is it missed when LZMA_DIR has moved on since that .d file was written.
%/LzmaDec.c: ;

# -undef, because the compiler's own macros include the word "mips".
$(OBJ)/mips/%.ld: %.lds image/memory_map.h $(MAKEFILES_USED) | need-cross
	$(call step,LDS)
	$(Q)$(CROSS_COMPILE)gcc -E -P -undef -nostdinc -x c -I. $< -o $@

# The whole recipe for the bytes of a linked program, as they lie in memory.
define raw_binary
$(call step,OBJCOPY)
$(Q)$(CROSS_COMPILE)objcopy -O binary $< $(PART)
$(publish)
endef

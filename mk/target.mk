# The code that runs on the board.

# These chips have no FPU.
TARGET_CPU := -march=mips32r2 -mabi=32 -EB -msoft-float
# Linked for one address, and nobody sets up $gp.
TARGET_ADDRESSING := -fno-pic -mno-abicalls -G0
# No C library: only the compiler's own headers can be included.
TARGET_BARE := -ffreestanding -nostdinc -iwithprefix include -fno-stack-protector \
               -fno-asynchronous-unwind-tables

TARGET_FLAGS := $(TARGET_CPU) $(TARGET_ADDRESSING) $(TARGET_BARE) -I.
TARGET_CXXFLAGS := $(TARGET_FLAGS) -std=c++20 -Os -fno-exceptions -fno-rtti $(WARNINGS)

CONSOLE_OBJECTS := $(addprefix $(OBJ)/mips/, \
    console/console.o console/format.o console/number.o console/output.o console/uart.o \
    platform/processor.o platform/uart_registers.o)
OBJECTS += $(CONSOLE_OBJECTS)

all: $(CONSOLE_OBJECTS)

$(OBJ)/mips/%.o: %.cpp | need-cross
	$(call step,CXX)
	$(Q)$(CROSS_COMPILE)g++ $(TARGET_CXXFLAGS) -MD -MP -c $< -o $@

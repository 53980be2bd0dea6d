# From KERNEL or STREAM to the boot image.

PACKAGER := $(OBJ)/packager
PACKAGER_OBJECTS := $(OBJ)/host/image/packager.o $(OBJ)/host/image/boot_image.o
PRODUCTS += $(PACKAGER)
OBJECTS += $(PACKAGER_OBJECTS) $(OBJ)/mips/image/stream.o

$(PACKAGER): $(PACKAGER_OBJECTS)
	$(link_host)

# Written anew for every input, in this order.
IMAGES := $(O)/loader.bin $(O)/loader.elf
STAGES := $(addprefix $(OBJ)/,kernel.bin kernel.lzma stream.lzma loader.linked loader.map loader.raw) $(IMAGES)
PRODUCTS += $(STAGES) $(OBJ)/mips/image/loader.ld

# The input's name reaches the recipes through the environment, so that no character in it means anything
# to make or to the shell.
INPUT_GIVEN := $(filter command,$(origin KERNEL) $(origin STREAM))
override KERNEL := $(value KERNEL)
override STREAM := $(value STREAM)
export KERNEL STREAM
INPUT := $(if $(KERNEL),"$$KERNEL",$(if $(STREAM),"$$STREAM",$(SAMPLE_KERNEL)))

# An image from an earlier input must not pass for that of an input that was refused.
or_discard_images = || { rm -f $(IMAGES); exit 1; }

all: $(IMAGES)
	$(Q)$(PACKAGER) summary $(INPUT) $(OBJ)/stream.lzma $(IMAGES) $(TO_REPORT)

.PHONY: check-input
check-input:
	@for stage in $(STAGES) $(STAGES:=.part); do \
	    [ ! "$$KERNEL" -ef $$stage ] && [ ! "$$STREAM" -ef $$stage ] || \
	        { echo "$$stage: the build would overwrite this input; copy it elsewhere first" >&2; exit 1; }; \
	done
ifneq ($(and $(KERNEL),$(STREAM)),)
	@printf '%s, %s: both KERNEL and STREAM are given; name only one\n' \
	    "$$KERNEL" "$$STREAM" >&2; false $(or_discard_images)
endif
ifeq ($(KERNEL)$(STREAM),)
ifneq ($(INPUT_GIVEN),)
	@echo "KERNEL= or STREAM= names no file; name one, or leave both out for the sample kernel" >&2; \
	    false $(or_discard_images)
endif
endif

# The packager checks the input on every run, and touches its copy only when the bytes differ.
$(OBJ)/kernel.bin: check-input $(PACKAGER) $(if $(KERNEL),,$(SAMPLE_KERNEL))
	$(Q)$(PACKAGER) kernel $(INPUT) $@ $(or_discard_images)

# MIPS instructions are four bytes long: a byte's place in its word says more than the byte before it.
$(OBJ)/kernel.lzma: $(OBJ)/kernel.bin $(MAKEFILES_USED) | need-compressor
	$(call step,LZMA)
	$(Q)log=$$(lzma_alone e $< $(PART) -lc1 -lp2 -pb2 2>&1) \
	    || { echo "$$log" >&2; rm -f $(PART); false; } $(or_discard_images)
	$(publish)

$(OBJ)/stream.lzma: check-input $(PACKAGER) $(if $(STREAM),,$(OBJ)/kernel.lzma)
	$(Q)$(PACKAGER) stream $(if $(STREAM),$(INPUT),$(OBJ)/kernel.lzma) $@ $(or_discard_images)

$(OBJ)/mips/image/stream.o: $(OBJ)/stream.lzma
$(OBJ)/mips/image/stream.o: private TARGET_ASFLAGS += -DSTREAM_FILE='"$(OBJ)/stream.lzma"'

$(OBJ)/loader.linked: $(OBJ)/mips/image/loader.ld $(LOADER_OBJECTS) $(OBJ)/mips/image/stream.o
	$(call step,LD)
	$(Q)$(CROSS_COMPILE)ld $(TARGET_LDFLAGS) -Map $(OBJ)/loader.map -T $^ -o $(PART) $(or_discard_images)
	$(publish)

$(OBJ)/loader.raw: $(OBJ)/loader.linked
	$(raw_binary)

$(IMAGES) &: $(OBJ)/loader.raw $(PACKAGER)
	@$(call say,PACKAGE,'$(IMAGES)')
	$(Q)$(PACKAGER) images $(INPUT) $< $(IMAGES) $(or_discard_images)

# Vantrel's build: the settings, and what the fragments in mk/ share.

O             ?= build
CROSS_COMPILE ?= mips-linux-gnu-
LZMA_DIR      ?= /usr/include/lzma
HOSTCC        ?= gcc
HOSTCXX       ?= g++

# O becomes part of file names in rules and commands, where these would take on a meaning.
SPECIAL := * ? [ ] { } ( ) < > ~ = % : ; & | \ \# $$ ' " `
O_FAULTS := $(foreach c,$(SPECIAL),$(findstring $c,$(O))) $(filter -%,$(O)) $(word 2,x$(O)x) $(if $(O),,empty)
ifneq ($(strip $(O_FAULTS)),)
$(error O=$(O): make cannot work in a folder of this name; give a plain path, with no blank in it)
endif

MAKEFLAGS += --no-builtin-rules --no-print-directory
.DELETE_ON_ERROR:
.PHONY: all clean FORCE
all:

OBJ := $(O)/obj
MAKEFILES_USED := Makefile $(wildcard mk/*.mk)
WARNINGS := -Wall -Wextra -Wshadow -Wconversion -Werror
LZMA_FLAGS := -isystem $(LZMA_DIR) -D_LZMA_PROB32

# $(call step,LABEL) opens a recipe: it makes the target's folder and prints one short line.
# V=1 shows the commands instead. Under `make run` the lines make way for the serial console.
TO_REPORT := $(if $(filter run,$(MAKECMDGOALS)),>&2)
Q := $(if $(filter 1,$(V)),,@)
say = $(if $(Q),printf '  %-7s %s\n' $(1) $(2) $(TO_REPORT),:)
step = @mkdir -p $(@D) && $(call say,$(1),$@)

# make cannot tidy up when it is killed outright, and a stream or an image that is cut short looks like a
# whole one. Steps that could leave one write to $(PART) and then $(publish) it.
PART = $@.part
publish = @mv $(PART) $@

# Each fragment adds the files that it writes to OBJECTS or to PRODUCTS.
include mk/deps.mk mk/target.mk mk/host.mk mk/sim.mk mk/image.mk mk/test.mk mk/lint.mk

$(OBJECTS): $(MAKEFILES_USED) $(OBJ)/settings
-include $(OBJECTS:.o=.d)

# Rewritten only when a setting changes, so that another toolchain rebuilds everything.
SETTINGS = $(CROSS_COMPILE) $(LZMA_DIR) $(HOSTCC) $(HOSTCXX)
PRODUCTS += $(OBJ)/settings
$(OBJ)/settings: FORCE
	@mkdir -p $(@D) && echo '$(SETTINGS)' | cmp -s - $@ || echo '$(SETTINGS)' >$@

# O may name a folder that holds other things: files go by name, and folders only when empty.
reverse = $(if $(1),$(call reverse,$(wordlist 2,$(words $(1)),$(1))) $(firstword $(1)))
FOLDERS = $(filter $(OBJ)/%,$(sort $(dir $(OBJECTS) $(PRODUCTS) $(patsubst %/,%,$(dir $(OBJECTS))))))
clean:
	$(Q)rm -f $(PRODUCTS) $(PRODUCTS:=.part) $(OBJECTS) $(OBJECTS:.o=.d)
	$(Q)rmdir $(call reverse,$(FOLDERS)) 2>/dev/null || :

# In `make -j clean all`, the one goal must be done before the other starts.
ifneq ($(filter clean,$(MAKECMDGOALS)),)
.NOTPARALLEL:
endif

# Code for the build machine. Objects under checked/ stop at the first memory error or undefined behaviour.

HOST_CXXFLAGS := -std=c++20 -I. $(LZMA_FLAGS) $(WARNINGS)
HOST_OPTIMISE := -O2
SANITIZERS := -g -fsanitize=address,undefined -fno-sanitize-recover=all

$(OBJ)/host/%.o: %.cpp | need-host
	$(call step,HOSTCXX)
	$(Q)$(HOSTCXX) $(HOST_CXXFLAGS) $(HOST_OPTIMISE) -MD -MP -c $< -o $@

$(OBJ)/checked/%.o: %.cpp | need-host
	$(call step,HOSTCXX)
	$(Q)$(HOSTCXX) $(HOST_CXXFLAGS) $(SANITIZERS) -MD -MP -c $< -o $@

$(OBJ)/checked/LzmaDec.o: | need-decoder
	$(call step,HOSTCC)
	$(Q)$(HOSTCC) $(LZMA_FLAGS) $(SANITIZERS) -O1 -MD -MP -c $(LZMA_DIR)/LzmaDec.c -o $@

# $(call link_host,FLAGS) is the whole recipe for a program.
define link_host
$(call step,HOSTLD)
$(Q)$(HOSTCXX) $^ $(1) -o $@
endef

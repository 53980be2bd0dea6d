# Code for the build machine. Objects under checked/ stop at the first memory error or undefined behaviour.

HOST_CXXFLAGS := -std=c++20 -I. $(WARNINGS)
SANITIZERS := -g -fsanitize=address,undefined -fno-sanitize-recover=all

$(OBJ)/checked/%.o: %.cpp | need-host
	$(call step,HOSTCXX)
	$(Q)$(HOSTCXX) $(HOST_CXXFLAGS) $(SANITIZERS) -MMD -MP -c $< -o $@

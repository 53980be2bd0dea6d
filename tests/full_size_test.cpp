// The largest kernel that the memory map allows, made of real MIPS code.
#include "sim/board.h"
#include "tests/support.h"

TEST(FullSize, TheLargestKernelBootsWithEveryByteInPlace) {
    const Command libraries = shell(
        "for name in libc.so.6 libm.so.6 libstdc++.so.6; do "
        "cat \"$(${CROSS_COMPILE}gcc -print-file-name=$name)\" || exit; done");
    ASSERT_TRUE(libraries.ok) << libraries.err;
    ASSERT_TRUE(make("").ok);
    std::string kernel = contents_of(scratch("out/obj/sample_kernel.bin"));
    while (kernel.size() < room) kernel += libraries.out;
    kernel.resize(room);

    const Boot result = boot(image_with("KERNEL", kernel));
    ASSERT_EQ(result.ending, Ending::kernel_entered) << result.report;
    EXPECT_TRUE(
        result.serial.ends_with("Sample kernel: a0=a0a0a0a0 a1=a1a1a1a1 a2=a2a2a2a2 a3=a3a3a3a3\n\r"));

    // The kernel ends right below the moved image, which must have come through unharmed.
    const std::string expected = kernel + raw_image();
    EXPECT_TRUE(same_bytes(result.ram.substr(0x60000, expected.size()), expected));
    EXPECT_TRUE(result.written_back.ends_with(kernel));
}

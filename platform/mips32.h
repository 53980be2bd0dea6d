// Numbers from the MIPS32 architecture, for assembly and C++ alike.
#pragma once

// clang-format off
#define CP0_COUNT     $9
#define CP0_COMPARE   $11
#define CP0_STATUS    $12
#define CP0_CAUSE     $13
#define CP0_CONFIG    $16
#define CP0_WATCH_LO  $18
#define CP0_WATCH_HI  $19

#define STATUS_IE     0x00000001
#define STATUS_EXL    0x00000002
#define STATUS_ERL    0x00000004
#define STATUS_KSU    0x00000018
#define STATUS_CU0    0x10000000

#define CONFIG_K0             0x7
#define CONFIG_K0_WRITE_BACK  0x3

// Operations of the cache instruction.
#define HIT_INVALIDATE_I            0x10
#define HIT_WRITEBACK_INVALIDATE_D  0x15
// clang-format on

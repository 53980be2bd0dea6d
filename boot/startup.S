// The image's first instructions. They run wherever the image was loaded, so every branch is relative,
// and they leave a0 to a3 alone, which belong to the kernel.
#include "image/memory_map.h"
#include "platform/mips32.h"

    .set    noreorder
    .section .entry, "ax"
    .globl  startup
startup:
    // No watchpoint and no software interrupt may be left over from the previous boot stage.
    mtc0    $zero, CP0_WATCH_LO
    mtc0    $zero, CP0_WATCH_HI
    mtc0    $zero, CP0_CAUSE

    // Kernel mode, with interrupts off for good.
    mfc0    $t0, CP0_STATUS
    li      $t1, STATUS_CU0
    or      $t0, $t0, $t1
    li      $t1, ~(STATUS_KSU | STATUS_ERL | STATUS_EXL | STATUS_IE)
    and     $t0, $t0, $t1
    mtc0    $t0, CP0_STATUS
    ehb

    // All of the loader's memory is in kseg0: have it cached.
    mfc0    $t0, CP0_CONFIG
    li      $t1, ~CONFIG_K0
    and     $t0, $t0, $t1
    ori     $t0, $t0, CONFIG_K0_WRITE_BACK
    mtc0    $t0, CP0_CONFIG
    nop

    // Writing Compare also withdraws a pending timer interrupt.
    mtc0    $zero, CP0_COUNT
    mtc0    $zero, CP0_COMPARE
    ehb

    // t0 = where this code runs, less where it was linked to run.
    bal     located
     nop
located:
    la      $t0, located
    subu    $t0, $ra, $t0
    la      $t2, data_words_start
    beqz    $t0, in_place
     nop

    // Move the image to the link address: t0 is the source, t1 the destination, t2 the destination's end.
    li      $t1, LINK_ADDRESS
    addu    $t0, $t0, $t1
move_word:
    lw      $t3, 0($t0)
    addiu   $t1, $t1, 4
    sw      $t3, -4($t1)
    slt     $t3, $t1, $t2
    bnez    $t3, move_word
     addiu  $t0, $t0, 4

    // Instruction fetch bypasses the data cache, so the copy has to reach RAM before it can run.
    // Both ends of the range are on line boundaries.
    li      $t1, LINK_ADDRESS
sweep_line:
    cache   HIT_WRITEBACK_INVALIDATE_D, 0($t1)
    cache   HIT_INVALIDATE_I, 0($t1)
    addiu   $t1, $t1, CACHE_LINE_SIZE
    bne     $t1, $t2, sweep_line
     nop
    sync

    // The data words are not part of the image, so they hold whatever RAM held.
in_place:
    la      $t1, data_words_end
zero_word:
    addiu   $t2, $t2, 4
    bne     $t2, $t1, zero_word
     sw     $zero, -4($t2)

    // The one absolute jump: from here on, the loader runs at its link address.
    la      $sp, initial_stack_pointer
    la      $t0, boot_main
    jr      $t0
     nop

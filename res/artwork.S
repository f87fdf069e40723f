/* The artwork files, embedded whole in the read-only data of the program. Each file gets a
   start and an end symbol; res/resources.cpp looks them up by resource id. The files are found
   on the include path, which res/CMakeLists.txt sets to this folder. */

.macro embed name, file
#ifdef __wasm__
  .section .rodata.\name,"",@
#else
  .section .rodata
#endif
  .balign 16
  .global \name\()_start
  .global \name\()_end
  .hidden \name\()_start
  .hidden \name\()_end
  .type \name\()_start, @object
\name\()_start:
  .incbin "\file"
\name\()_end:
  .size \name\()_start, \name\()_end - \name\()_start
  .type \name\()_end, @object
  .size \name\()_end, 0
.endm

embed dropwheel_bitmap_132, "bitmaps/132-background.bmp"
embed dropwheel_bitmap_133, "bitmaps/133-bar.bmp"
embed dropwheel_bitmap_141, "bitmaps/141-next-mask.bmp"
embed dropwheel_bitmap_142, "bitmaps/142-next-frame.bmp"
embed dropwheel_bitmap_150, "bitmaps/150-tile-marks-25.bmp"
embed dropwheel_bitmap_151, "bitmaps/151-tile-marks-18.bmp"
embed dropwheel_icon_128_16, "icons/128-16.bmp"
embed dropwheel_icon_128_32, "icons/128-32.bmp"
embed dropwheel_icon_128_48, "icons/128-48.bmp"

/* No executable stack. */
#ifndef __wasm__
.section .note.GNU-stack,"",@progbits
#endif

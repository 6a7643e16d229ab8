/* stb's image decoder and font rasteriser, compiled from their headers for
 * targets without Debian's libstb (the browser; a phone's build likewise).
 * The game's pictures are all PNG files. */
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

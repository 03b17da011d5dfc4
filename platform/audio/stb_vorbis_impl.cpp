// The one translation unit that compiles stb_vorbis's decoder. Sounds are decoded from
// memory only, so its stdio half is left out.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>

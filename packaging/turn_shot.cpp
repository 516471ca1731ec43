// Turns a host's 240 x 320 screen shot as the window shows it (landscape, zoomed): the package's screenshot.
//   tarvik_turn_shot SHOT.png OUT.png [ZOOM]
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: tarvik_turn_shot SHOT.png OUT.png [ZOOM]\n");
        return 2;
    }
    const int zoom = argc > 3 ? std::atoi(argv[3]) : 2;
    int w = 0, h = 0, n = 0;
    unsigned char* shot = stbi_load(argv[1], &w, &h, &n, 3);
    if (!shot || zoom < 1 || zoom > 8) {
        std::fprintf(stderr, "tarvik_turn_shot: cannot read %s\n", argv[1]);
        return 1;
    }
    // Screen pixel (x, y) appears at window pixel (h - 1 - y, x), as the sdl backend presents it.
    const int ow = h * zoom, oh = w * zoom;
    std::vector<unsigned char> out(static_cast<std::size_t>(ow) * oh * 3);
    for (int v = 0; v < oh; ++v)
        for (int u = 0; u < ow; ++u) {
            const int x = v / zoom, y = h - 1 - u / zoom;
            const unsigned char* p = shot + (static_cast<std::size_t>(y) * w + x) * 3;
            unsigned char* q = &out[(static_cast<std::size_t>(v) * ow + u) * 3];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    stbi_image_free(shot);
    if (!stbi_write_png(argv[2], ow, oh, 3, out.data(), ow * 3)) {
        std::fprintf(stderr, "tarvik_turn_shot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

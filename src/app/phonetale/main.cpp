// phonetale: the game.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("phonetale %s\n", PHONETALE_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: phonetale [--help] [--version]\n");
            return 0;
        }
    }
    std::fprintf(stderr, "phonetale: the game window is not built yet; see README.md\n");
    return 1;
}

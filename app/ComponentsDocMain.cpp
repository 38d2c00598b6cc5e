// components_doc FILE writes docs/components.md from the field tables; components_doc --check
// FILE fails (exit 1) while the file differs from what the tables give.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/session/ComponentTypes.h"
#include "app/ComponentsDoc.h"

int main(int argc, char** argv) {
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: components_doc [--check] FILE\n");
        return 2;
    }
    const char* file = argv[argc - 1];
    std::string doc = componentsDoc(gameComponentTypes());
    if (!check) {
        std::ofstream out(file, std::ios::binary);
        out << doc;
        if (out.flush()) return 0;
        std::fprintf(stderr, "components_doc: cannot write %s\n", file);
        return 1;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream now;
    now << in.rdbuf();
    if (in && now.str() == doc) return 0;
    std::fprintf(stderr,
                 "%s is out of date with the components' field tables; write it again with\n"
                 "  cmake --build --preset release --target components-doc\n",
                 file);
    return 1;
}

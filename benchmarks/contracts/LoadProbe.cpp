// Loads the library given as argument in this fresh process and prints how
// long dlopen took, in milliseconds. Links nothing the library needs, so the
// time includes loading its dependencies.

#include <dlfcn.h>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const auto start = std::chrono::steady_clock::now();
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto end = std::chrono::steady_clock::now();
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 1;
    }
    std::printf("%.6f\n", std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

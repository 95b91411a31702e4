// A stand-in for KV Editor: it writes what it was started with to "<the path it was started
// as>.record" and ends. The record is its process id, the count of its arguments, the arguments
// one per line, then the bytes of the file its first argument names as they were when it ran.
// It is written beside and renamed into place, so a reader never sees half of it.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    std::string record = std::to_string(::getpid()) + "\n" + std::to_string(argc - 1) + "\n";
    for (int i = 1; i < argc; ++i)
        record += std::string(argv[i]) + "\n";
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        record.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string target = std::string(argv[0]) + ".record";
    const std::string part = target + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << record;
        if (!out.flush())
            return 1;
    }
    return std::rename(part.c_str(), target.c_str()) == 0 ? 0 : 1;
}

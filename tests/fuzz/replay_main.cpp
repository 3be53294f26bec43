// Replays fuzz inputs given as files, for builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // The first file that can't be opened ends the run with status 1, and the inputs after it
        // are not replayed.
        if (!in) {
            std::cerr << argv[i] << ": cannot read\n";
            return 1;
        }
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        // A broken FUZZ_CHECK aborts in here, so the closing count is printed only after every
        // input got through.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "replayed " << argc - 1 << " inputs\n";
    return 0;
}

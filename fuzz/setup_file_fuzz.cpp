// The setup file "setup.vrr", read from the player's home as start-up reads it, and
// every line of it fed to every entry's parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "startup/setup_file.h"
#include "support/fuzz_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    const std::string text(reinterpret_cast<const char*>(data), size);
    static FuzzRig* rig = new FuzzRig;  // reading leaves nothing behind but closed handles
    rig->files.add_file(std::string(kFuzzHome) + "/setup.vrr", text);
    const SetupValues v = read_setup_file(rig->machine.dos, "Z:\\SETUP.VRR");
    (void)v;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n') continue;
        const std::string line = text.substr(start, i - start);  // NUL-terminated
        for (int e = 0; e < kSetupEntries; ++e) parse_entry(SetupEntry(e), line.c_str());
        start = i + 1;
    }
    return 0;
}

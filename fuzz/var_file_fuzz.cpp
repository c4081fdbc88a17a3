// A variable file (".VAR"), loaded into the script variables, saved again and that
// save loaded back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/var_file.h"
#include "player/vars_state.h"
#include "support/fuzz_rig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vorlane;
    // One player for every input (a machine takes longer to make than a file to read);
    // each run starts from variables never assigned.
    static FuzzRig* rig = lasting_rig("VGA");
    rig->put_c("FUZZ.VAR", std::string(reinterpret_cast<const char*>(data), size));
    Player& p = rig->player;
    p.vars = VarStore{};
    load_vars(p, "C:\\FUZZ.VAR");
    save_vars(p, "C:\\SAVED.VAR");
    load_vars(p, "C:\\SAVED.VAR");
    return 0;
}

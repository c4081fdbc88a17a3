// The cost of finding a DOS name in a host folder of 50 and of 10,000 files: the
// player and every tool open files by DOS name, and an archive's flat folders hold
// thousands. Each lookup names another file of the folder; the folder is indexed
// once and the index kept while the folder does not change.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "frontend/posix_files.h"
#include "frontend/virtual_host.h"
#include "platform/machine.h"
#include "support/test_machine.h"

namespace vorlane {
namespace {

std::string file_name(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "f%05d.dat", i);
    return name;
}

void lookup(benchmark::State& state) {
    const int files = int(state.range(0));
    TempFolder folder;
    for (int i = 0; i < files; ++i) std::ofstream(folder.path() + "/" + file_name(i)) << "x";
    PosixFiles host_files;
    VirtualHost host{host_files};
    Machine m(MachineConfig{}, host);
    m.dos.mount('C', folder.path());
    int i = 0;
    for (auto _ : state) {
        std::string dos = "C:\\" + file_name(i);
        for (char& c : dos) c = char(std::toupper(uint8_t(c)));
        benchmark::DoNotOptimize(m.dos.host_path(dos));
        i = (i + 7919) % files;
    }
    state.SetLabel(std::to_string(files) + " files");
}

BENCHMARK(lookup)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlane

BENCHMARK_MAIN();

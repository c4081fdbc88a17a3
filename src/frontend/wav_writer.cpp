#include "frontend/wav_writer.h"

#include "frontend/output_file.h"
#include "frontend/speaker_synth.h"

namespace vorlane {
namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<int16_t> render_speaker(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                                    int rate) {
    // The same band-limited square wave as the window plays, so that a run's file
    // sounds like the run: no aliases of high tones, no clicks at tone edges.
    SpeakerSynth synth(rate);
    for (const SpeakerChange& c : changes) synth.push(c);
    // One millisecond past the end, so that a tone stopped at the very end fades out.
    std::vector<int16_t> samples((end_us + 1000) * uint64_t(rate) / 1000000, 0);
    synth.render(0, samples.data(), samples.size());
    return samples;
}

bool write_speaker_wav(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                       const std::string& host_path, std::string* reason) {
    const int rate = 44100;
    std::vector<int16_t> samples = render_speaker(changes, end_us, rate);
    std::vector<uint8_t> out;
    uint32_t data_bytes = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(out, 36 + data_bytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, data_bytes);
    for (int16_t s : samples) put16(out, uint16_t(s));

    std::string why;
    if (write_output_file(host_path, std::string_view(reinterpret_cast<const char*>(out.data()), out.size()), why))
        return true;
    if (reason) *reason = why;
    return false;
}

}  // namespace vorlane

#pragma once
// The speaker's output of a run as a WAV file: 16-bit mono PCM at 44,100 Hz in player
// time, the square wave of each tone while it sounds and silence otherwise (tones
// above hearing, like a melody's pause, are silence too).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/speaker.h"

namespace vorlane {

std::vector<int16_t> render_speaker(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                                    int rate = 44100);
// False when the file cannot be written, with the system's reason in `reason` if given.
bool write_speaker_wav(const std::vector<SpeakerChange>& changes, uint64_t end_us,
                       const std::string& host_path, std::string* reason = nullptr);

}  // namespace vorlane

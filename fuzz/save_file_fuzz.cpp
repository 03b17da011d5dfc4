// libFuzzer target for the save file decoder: any bytes must give a record or a refusal,
// never a crash or an out-of-bounds read; an accepted record must encode back to a
// record that decodes to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "shell/save_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    const std::optional<carpool::SaveData> record =
        carpool::decodeSaveData(std::span<const uint8_t>(data, size), &problem);
    if (record) {
        const std::optional<carpool::SaveData> again =
            carpool::decodeSaveData(carpool::encodeSaveData(*record));
        if (!again || !(*again == *record)) {
            std::abort();
        }
    } else if (problem.empty()) {
        std::abort();  // every refusal says why
    }
    return 0;
}

// Any bytes survive the text form and the cloud form; any text decodes whole or fails with its reason, never in
// part. Anything else, a crash or a leak is a finding.
#include "app/save/Ascii85.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "app/save/CloudSave.h"
#include "engine/core/Log.h"

using namespace brindlemoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::SetLogQuiet(true);
        return true;
    }();
    (void)quiet;

    const std::span bytes(data, size);
    const std::vector<std::uint8_t> original(bytes.begin(), bytes.end());
    if (Ascii85::Decode(Ascii85::Encode(bytes)) != original) std::abort();
    if (CloudSave::Decode(CloudSave::Encode(bytes)) != original) std::abort();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto decoded = Ascii85::Decode(text);
        if (Ascii85::Decode(Ascii85::Encode(decoded)) != decoded) std::abort();
    } catch (const Ascii85::FormatError&) {
    }
    if (const auto save = CloudSave::Decode(text)) {
        if (CloudSave::Decode(CloudSave::Encode(*save)) != save) std::abort();
    }
    return 0;
}

// The settings store's parser and its round trip: whatever text parses as a store, the text a
// flush writes for its entries parses as the same entries, and is never longer than the limit
// when the parsed text was within it.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = platform::parseStoreText(text);
    if (!parsed) {
        if (parsed.error().empty() || parsed.error().find('\n') != std::string::npos)
            std::abort(); // Every refusal says why, in one line.
        return 0;
    }
    std::map<std::string, platform::SettingsStore::Value> entries;
    for (const auto& [key, value] : parsed->entries)
        entries[key] = value; // The last of a repeated key wins, as in the store.
    const std::string written = platform::storeFileText(entries);
    if (static_cast<std::int64_t>(size) <= platform::kMaxStoreFileBytes &&
        static_cast<std::int64_t>(written.size()) > platform::kMaxStoreFileBytes)
        std::abort(); // What loads must be savable.
    const auto again = platform::parseStoreText(written);
    if (!again || again->droppedCount != 0)
        std::abort();
    const std::map<std::string, platform::SettingsStore::Value> reread(again->entries.begin(),
                                                                       again->entries.end());
    if (reread != entries || again->entries.size() != entries.size())
        std::abort();
    return 0;
}

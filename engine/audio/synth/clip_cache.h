#pragma once
// The rendered clip set on disk, so start-up need not render it again. One file per generator
// version; a file from another version, for another catalogue, cut short or damaged is not used.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth/clip_catalog.h"

namespace engine {

using ClipSet = std::vector<std::vector<float>>;  // in catalogue order

// Samples go in as 16-bit, which is what FinishClip rounds them to: they come back the same.
std::string EncodeClipSet(uint32_t version, std::span<const ClipRecipe> catalog, const ClipSet& clips);
// nullopt, with the reason in *why, when the bytes are not a whole, intact set for this version and catalogue.
std::optional<ClipSet> DecodeClipSet(std::string_view bytes, uint32_t version, std::span<const ClipRecipe> catalog,
                                     std::string* why);

std::filesystem::path ClipCachePath(const std::filesystem::path& folder, uint32_t version);
std::optional<ClipSet> ReadClipCache(const std::filesystem::path& folder, uint32_t version,
                                     std::span<const ClipRecipe> catalog);
// Also removes the files of other versions, which will never be read again.
bool WriteClipCache(const std::filesystem::path& folder, uint32_t version, std::span<const ClipRecipe> catalog,
                    const ClipSet& clips);

}  // namespace engine

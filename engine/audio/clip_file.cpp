/*
 * Turns sound files, on disk or in memory, into AudioClips. JSON data goes to SynthesizeClip as a
 * recipe and other data to DecodeClip, which lets libsndfile read a MemoryFile through the
 * callbacks below. LoadClipAsset finds the file for an asset path and hands recorded sounds to
 * LoadClipFile, which reads the whole file before choosing between the two.
 */
#include "engine/audio/clip_file.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/asset_loader.h"
#include "engine/core/content_json.h"

namespace ls {
namespace {

// libsndfile reads through these callbacks from a buffer, so files packed inside an application bundle
// decode the same way as files on disk.
struct MemoryFile {
    // Borrowed, not owned: the buffer must stay alive until the SNDFILE reading from it is closed.
    std::span<const std::byte> bytes;
    sf_count_t position = 0;
};

sf_count_t MemoryLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

// Clamping keeps position within 0 to size, which MemoryRead relies on. In a 100-byte file,
// SEEK_END with offset -10 lands on 90, and with offset 5 it stops at 100.
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(file->bytes.size());
    sf_count_t target = offset;
    if (whence == SEEK_CUR) target += file->position;
    if (whence == SEEK_END) target += size;
    file->position = std::clamp<sf_count_t>(target, 0, size);
    return file->position;
}

// Near the end it returns fewer bytes than asked for, and 0 at the end. At position 90 of 100, a
// request for 32 bytes copies 10.
sf_count_t MemoryRead(void* destination, sf_count_t count, void* user) {
    auto* file = static_cast<MemoryFile*>(user);
    const auto available = static_cast<sf_count_t>(file->bytes.size()) - file->position;
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, available);
    if (n > 0) std::memcpy(destination, file->bytes.data() + file->position, static_cast<std::size_t>(n));
    file->position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }

sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

// The mask strips the container from the format, so the same sample type gives the same answer in
// any container. These three subtypes fit in 16 bits without loss.
bool KeepsInt16(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8 || subtype == SF_FORMAT_PCM_16;
}

}  // namespace

ClipPtr DecodeClip(std::span<const std::byte> bytes, std::string name, std::string_view source) {
    // Declared before `file` so that it is destroyed after it: sf_close may still use the
    // callbacks, which point here.
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // There is no handle after a failed open, and sf_strerror(nullptr) gives the reason for that
    // failure.
    if (!file)
        throw ContentError(
            fmt::format("{}: not a sound file that can be decoded ({})", source, sf_strerror(nullptr)));
    if (info.channels != 1 && info.channels != 2) {
        throw ContentError(fmt::format("{}: has {} channels; only mono and stereo sounds are supported",
                                       source, info.channels));
    }
    if (info.frames <= 0) throw ContentError(fmt::format("{}: holds no sound", source));

    const auto samples = static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels);
    if (KeepsInt16(info.format)) {
        std::vector<int16_t> pcm(samples);
        // The count is in frames, not samples, and can be lower than the header promised. If a
        // stereo file announces 1000 frames but 600 decode, pcm shrinks from 2000 to 1200 samples.
        // A negative result counts as nothing read.
        const sf_count_t read = sf_readf_short(file.get(), pcm.data(), info.frames);
        pcm.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
                   static_cast<std::size_t>(info.channels));
        if (pcm.empty()) throw ContentError(fmt::format("{}: holds no sound", source));
        return std::make_shared<const AudioClip>(std::move(name), info.channels, info.samplerate,
                                                 std::move(pcm));
    }
    std::vector<float> pcm(samples);
    const sf_count_t read = sf_readf_float(file.get(), pcm.data(), info.frames);
    pcm.resize(static_cast<std::size_t>(std::max<sf_count_t>(read, 0)) *
               static_cast<std::size_t>(info.channels));
    if (pcm.empty()) throw ContentError(fmt::format("{}: holds no sound", source));
    // Float files and lossy codecs can go past full scale, so the samples are brought back to [-1,
    // 1].
    for (float& s : pcm) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), info.channels, info.samplerate, std::move(pcm));
}

ClipPtr LoadClipFile(const std::filesystem::path& path, std::string name) {
    const std::string source = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(fmt::format("{}: cannot be opened", source));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ContentError(fmt::format("{}: cannot be read", source));

    if (path.extension() == ".json") {
        return SynthesizeClip(ParseContentJson(std::string_view(data.data(), data.size()), source),
                              std::move(name), source);
    }
    return DecodeClip(std::as_bytes(std::span(data)), std::move(name), source);
}

ClipPtr LoadClipAsset(std::string_view path, AssetLoading& loading) {
    for (const char* extension : {".json", ".wav", ".ogg", ".flac"}) {
        // The extension is appended, not replaced, so a dot in the asset name survives:
        // "sounds/hit.a" gives "sounds/hit.a.json".
        const std::filesystem::path relative = std::string(path) + extension;
        const std::filesystem::path file = loading.contentDir() / relative;
        if (!std::filesystem::is_regular_file(file)) continue;
        if (relative.extension() == ".json")
            return SynthesizeClip(loading.ReadJson(relative), std::string(path), file.string());
        return LoadClipFile(file, std::string(path));
    }
    throw ContentError(fmt::format("{}: no sound recipe or file ({}.json, .wav, .ogg or .flac)",
                                   (loading.contentDir() / path).string(), path));
}

}  // namespace ls

/*
 * Reads layer names and the pairs of layers that ignore each other from JSON, and answers lookups
 * by name, number and mask. Parse stores the names before it reads the pairs, because pairs refer
 * to layers by name, and malformed input ends in a ContentError through Fail. The matrix stays
 * symmetric because SetCollides writes both rows, which lets Collides read just one.
 */
#include "engine/physics/layers.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/content_error.h"
#include "engine/core/content_json.h"
#include "engine/core/log.h"

namespace ls {

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
    // LayerMask::Of is empty outside 0-31, so a number such as -1 or 32 returns here before it
    // could index rows_.
    if (!LayerMask::Of(a).bits || !LayerMask::Of(b).bits) return;
    // Both rows change together: SetCollides(26, 3, false) clears bit 3 of row 26 and bit 26 of
    // row 3. With a equal to b the two lines make the same change to one row.
    rows_[a] = collides ? rows_[a].With(b) : rows_[a].Without(b);
    rows_[b] = collides ? rows_[b].With(a) : rows_[b].Without(a);
}

// Needs no range check of its own: a bad `a` gives an empty mask, and Contains is false for a bad
// `b`.
bool CollisionMatrix::Collides(int a, int b) const { return CollidesWith(a).Contains(b); }

LayerMask CollisionMatrix::CollidesWith(int layer) const {
    return LayerMask::Of(layer).bits ? rows_[layer] : LayerMask{};
}

LayerTable::LayerTable() {
    names_[kDefaultLayer] = "Default";
    names_[kTransparentFxLayer] = "TransparentFX";
    names_[kIgnoreRaycastLayer] = "Ignore Raycast";
    names_[kWaterLayer] = "Water";
    names_[kUiLayer] = "UI";
}

namespace {

[[noreturn]] void Fail(std::string_view fileName, std::string_view field, std::string_view problem) {
    throw ContentError(fmt::format("{}: {}: {}", fileName, field, problem));
}

int ParseLayerNumber(const std::string& key, std::string_view fileName) {
    int layer = -1;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
    // The whole key must be consumed, so "3x" is refused although from_chars reads a 3 from it.
    // "-1" and "32" parse but fall to the range test.
    if (error != std::errc() || end != key.data() + key.size() || layer < 0 || layer >= kLayerCount) {
        Fail(fileName, fmt::format("layers.\"{}\"", key), "a layer number must be 0 to 31");
    }
    return layer;
}

int LayerByName(const LayerTable& table, const nlohmann::json& name, std::string_view fileName,
                std::string_view field) {
    if (!name.is_string()) Fail(fileName, field, "expected a layer name");
    const int layer = table.NameToLayer(name.get<std::string>());
    if (layer < 0) Fail(fileName, field, fmt::format("no layer is named \"{}\"", name.get<std::string>()));
    return layer;
}

}  // namespace

LayerTable LayerTable::Parse(std::string_view text, std::string_view fileName) {
    nlohmann::json root;
    try {
        root = ParseContentJson(text, "");
    } catch (const ContentError& e) {
        // Thrown again through Fail, so a syntax error reads in the same file, field, problem form
        // as the errors below.
        Fail(fileName, "(file)", e.what());
    }
    if (!root.is_object()) Fail(fileName, "(file)", "expected an object");
    // An unknown key is an error, so a misspelt "ignoreCollisions" cannot quietly leave every pair
    // colliding.
    for (const auto& [key, value] : root.items()) {
        if (key != "layers" && key != "ignoreCollisions") Fail(fileName, key, "unknown field");
    }
    if (!root.contains("layers") || !root["layers"].is_object()) {
        Fail(fileName, "layers", "expected an object of layer numbers and names");
    }

    LayerTable table;
    // Drops the built-in names from the constructor, so the names come from the file alone. If
    // they stayed, a file that gives "Water" to layer 7 would be refused, as layer 4 would already
    // have that name.
    table.names_ = {};
    for (const auto& [key, value] : root["layers"].items()) {
        const int layer = ParseLayerNumber(key, fileName);
        const std::string field = fmt::format("layers.\"{}\"", key);
        if (!value.is_string() || value.get<std::string>().empty()) Fail(fileName, field, "expected a name");
        const std::string name = value.get<std::string>();
        // Looked up before the name is stored, so a match can only come from an earlier entry.
        if (table.NameToLayer(name) >= 0) Fail(fileName, field, fmt::format("\"{}\" names two layers", name));
        table.names_[layer] = name;
    }

    if (root.contains("ignoreCollisions")) {
        const nlohmann::json& pairs = root["ignoreCollisions"];
        if (!pairs.is_array()) Fail(fileName, "ignoreCollisions", "expected an array of name pairs");
        for (size_t i = 0; i < pairs.size(); ++i) {
            const std::string field = fmt::format("ignoreCollisions[{}]", i);
            if (!pairs[i].is_array() || pairs[i].size() != 2)
                Fail(fileName, field, "expected two layer names");
            const int a = LayerByName(table, pairs[i][0], fileName, field);
            if (pairs[i][1] == "*") {
                // Runs over all 32 layers, unnamed ones and `a` itself included, so objects on
                // layer `a` stop colliding with each other too.
                for (int b = 0; b < kLayerCount; ++b) table.matrix_.SetCollides(a, b, false);
            } else {
                table.matrix_.SetCollides(a, LayerByName(table, pairs[i][1], fileName, field), false);
            }
        }
    }
    return table;
}

LayerTable LayerTable::Load(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload reports failure without throwing, so a bad path also ends in a
    // ContentError.
    if (!std::filesystem::is_regular_file(file, error)) Fail(file.string(), "(file)", "no such file");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file.string(), "(file)", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

int LayerTable::NameToLayer(std::string_view name) const {
    // Unnamed layers hold an empty string; without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names_[layer] == name) return layer;
    }
    return -1;
}

std::string_view LayerTable::LayerToName(int layer) const {
    // The view points into names_, so it must not outlive the table.
    return LayerMask::Of(layer).bits ? std::string_view(names_[layer]) : std::string_view();
}

LayerMask LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log("Physics layers: no layer is named \"{}\"; left out of the mask", name);
            continue;
        }
        // Naming a layer twice sets the same bit again. With the built-in names, "Default" and
        // "Water" give bits 1 | 16 = 17.
        mask = mask.With(layer);
    }
    return mask;
}

}  // namespace ls

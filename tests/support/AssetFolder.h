// Variants of the shipped assets folder: links to the shipped entries a test
// leaves alone, copies of the files it changes, and the JSON edits on them.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

nlohmann::json ReadJsonFile(const std::filesystem::path& path);
void WriteJsonFile(const std::filesystem::path& path, const nlohmann::json& doc);

// Links every entry of the shipped assets folder into `dir` but those named in `except`.
void LinkShippedAssets(const std::filesystem::path& dir, std::initializer_list<std::string> except);
// Makes dir/settings with a link to every shipped settings file but `except`.
void LinkShippedSettings(const std::filesystem::path& dir, const std::string& except);

// Puts `replacement` where the tree first includes `include`; false when nothing does.
bool ReplaceInclude(nlohmann::json& node, const std::string& include, const nlohmann::json& replacement);
// The first object in the tree named `name`, or null.
nlohmann::json* FindNamed(nlohmann::json& node, const std::string& name);

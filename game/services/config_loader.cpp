/*
 * Turns JSON text, from the two authored assets or a remote record, into filled structs, or into
 * one sentence naming the source and the first problem. A Load function reads its asset and hands
 * the text to the matching Parse function, which runs parse with the reader for that record. The
 * readers share one JsonFields: after its first failure later reads give defaults, so they need
 * not check each step and parse asks once at the end. What a reader returns therefore counts only
 * while Failed() is false.
 */
#include "game/services/config_loader.h"

#include <algorithm>

#include "engine/files/regular_file.h"

#include "game/services/json_fields.h"

namespace Vesk {
namespace {

enum class Keys { Required, Optional };

// A field of the record is required in authored assets, where a missing key is a typo,
// and optional in remote configuration, which may come from an older server.
AdConfig readAdConfig(JsonFields& fields, const Json* object, const std::string& path, Keys keys) {
  bool required = keys == Keys::Required;
  // Empty text is accepted even under a required key, so an asset may leave an identifier blank
  // but may not leave it out. An absent optional key also ends as empty text.
  auto text = [&](std::string_view key) {
    std::string at = JsonFields::Member(path, key);
    return fields.AsString(fields.Find(object, key, at, required), at, false);
  };
  AdConfig config;
  config.AppId = text("AppId");
  config.BannerId = text("BannerId");
  config.InterstitialId = text("InterstitialId");
  config.RewardVideoId = text("RewardVideoId");
  return config;
}

// Every key is optional here, in the game asset as well as in a remote record. path is empty for
// the remote record, so an error there names plain 'countAds', while in the asset it names
// 'GameData.cloudGameDatas.countAds'.
CloudGameData readCloudGameData(JsonFields& fields, const Json* object, const std::string& path) {
  auto member = [&](std::string_view key) { return JsonFields::Member(path, key); };
  auto find = [&](std::string_view key) { return fields.Find(object, key, member(key), false); };
  CloudGameData data;
  // Assigned only when the key is there: AsInt turns a null pointer into 0, which would overwrite
  // the default the struct was built with. Negative numbers are accepted.
  if (const Json* value = find("versions")) data.versions = fields.AsInt(value, member("versions"), false);
  if (const Json* value = find("countAds")) data.countAds = fields.AsInt(value, member("countAds"), false);
  for (auto [key, target] : {std::pair{"android", &data.android}, std::pair{"ios", &data.ios}}) {
    // An absent key passes through AsObject as null and leaves the target at its default; a value
    // of another kind records a failure.
    if (const Json* value = fields.AsObject(find(key), member(key)))
      *target = readAdConfig(fields, value, member(key), Keys::Optional);
  }
  return data;
}

GameConfig readGameConfig(JsonFields& fields, const Json* root) {
  GameConfig config;
  // If 'GameData' is absent or not an object, gameData is null and the failure is already
  // recorded, so the reads below fall through without replacing that first problem.
  const Json* gameData = fields.AsObject(fields.Find(root, "GameData", "GameData", true), "GameData");
  if (const Json* cloud = fields.AsObject(fields.Find(gameData, "cloudGameDatas", "GameData.cloudGameDatas", false),
                                          "GameData.cloudGameDatas"))
    config.GameData.cloudGameDatas = readCloudGameData(fields, cloud, "GameData.cloudGameDatas");
  // Look-ups are case-sensitive, and these keys are written differently from 'android' and 'ios'
  // in the cloud record.
  for (auto [key, target] : {std::pair{"Android", &config.GameData.Android}, std::pair{"iOS", &config.GameData.iOS}}) {
    std::string path = JsonFields::Member("GameData", key);
    const Json* object = fields.AsObject(fields.Find(gameData, key, path, true), path);
    *target = readAdConfig(fields, object, path, Keys::Required);
  }
  auto text = [&](std::string_view key) {
    return fields.AsString(fields.Find(root, key, std::string(key), true), std::string(key), false);
  };
  config.iOSLeaderboardId = text("iOSLeaderboardId");
  config.iOSAppId = text("iOSAppId");
  config.AndroidLeaderboardId = text("AndroidLeaderboardId");
  return config;
}

// Number looks need at least one entry in each list; fewer than one per step is allowed
// (the lists repeat) and is the author's choice.
template <typename Entry, typename ReadEntry>
std::vector<Entry> readEntries(JsonFields& fields, const Json* object, std::string_view key,
                               const std::string& themePath, ReadEntry readEntry) {
  std::string path = JsonFields::Member(themePath, key);
  // A missing, mistyped or empty list comes back as null with its failure recorded, and the caller
  // then gets an empty vector.
  const Json* list = fields.AsList(fields.Find(object, key, path, true), path, true);
  std::vector<Entry> entries;
  if (!list) return entries;
  // Each entry carries its own path, so a bad third colour in the first theme is reported as
  // 'Themes[0].Colors[2]'. After a failure the loop still runs, adding defaults that are dropped
  // with the record.
  for (size_t i = 0; i < list->size(); ++i) entries.push_back(readEntry(&(*list)[i], JsonFields::Element(path, i)));
  return entries;
}

// Every key is required, and the first bad one in the order read here is the one reported.
Data::Theme readTheme(JsonFields& fields, const Json* object, const std::string& path) {
  auto at = [&](std::string_view key) { return JsonFields::Member(path, key); };
  auto find = [&](std::string_view key) { return fields.Find(object, key, at(key), true); };
  auto color = [&](const Json* value, const std::string& where) { return fields.AsColor(value, where); };
  auto sprite = [&](const Json* value, const std::string& where) { return fields.AsString(value, where, true); };

  Data::Theme theme;
  theme.Id = fields.AsString(find("Id"), at("Id"), true);
  theme.Name = fields.AsString(find("Name"), at("Name"), true);
  // Refuses a negative price; 0 passes.
  theme.Price = fields.AsInt(find("Price"), at("Price"), true);
  theme.Colors = readEntries<Data::Color>(fields, object, "Colors", path, color);
  theme.Sprites = readEntries<Data::SpriteName>(fields, object, "Sprites", path, sprite);
  theme.TextColors = readEntries<Data::Color>(fields, object, "TextColors", path, color);
  theme.BackgroundColor = fields.AsColor(find("BackgroundColor"), at("BackgroundColor"));
  theme.BackgroundSprite = fields.AsString(find("BackgroundSprite"), at("BackgroundSprite"), true);
  theme.Thumbnail = fields.AsString(find("Thumbnail"), at("Thumbnail"), true);
  return theme;
}

ThemeConfig readThemeConfig(JsonFields& fields, const Json* root) {
  ThemeConfig config;
  config.Default = fields.AsString(fields.Find(root, "Default", "Default", true), "Default", true);
  const Json* themes = fields.AsList(fields.Find(root, "Themes", "Themes", true), "Themes", true);
  // Stops after the first bad theme, since nothing read later would be kept. themes is null when
  // the list itself was refused.
  for (size_t i = 0; themes && i < themes->size() && !fields.Failed(); ++i) {
    std::string path = JsonFields::Element("Themes", i);
    config.Themes.push_back(readTheme(fields, fields.AsObject(&(*themes)[i], path), path));
  }
  // After a failure the list may be cut short, so searching it for the default would prove
  // nothing.
  if (fields.Failed()) return config;
  // A new player is given the default theme, so it has to be one the shop can show.
  bool defaultListed = std::any_of(config.Themes.begin(), config.Themes.end(),
                                   [&](const Data::Theme& theme) { return theme.Id == config.Default; });
  if (!defaultListed) fields.Fail("Default", "names the theme '" + config.Default + "', which is not in 'Themes'");
  return config;
}

template <typename Record, typename ReadRecord>
Engine::Result<Record> parse(std::string_view text, const std::string& source, ReadRecord readRecord) {
  Engine::Result<Json> document = ParseJsonText(text);
  if (!document.Ok()) return Engine::Result<Record>::Failure(source + ": " + document.Error() + ".");
  // Valid JSON such as [] gets this far. Find sees no keys in a list, so without this check a
  // remote record sent as a list would pass as all defaults.
  if (!document.Value().is_object())
    return Engine::Result<Record>::Failure(source + ": the top level must be a JSON object.");
  JsonFields fields;
  Record record = readRecord(fields, &document.Value());
  // Problem() carries neither the source nor a full stop; both are added here, as in
  // "theme_config.json: field 'Default' is missing."
  if (fields.Failed()) return Engine::Result<Record>::Failure(source + ": " + fields.Problem() + ".");
  return record;
}

Engine::Result<std::string> readAsset(const std::filesystem::path& assetDir, const char* fileName) {
  using Kind = Engine::RegularFileRead::Kind;
  std::filesystem::path file = assetDir / fileName;
  // The size limit is the one ParseJsonText applies.
  Engine::RegularFileRead read = Engine::ReadRegularFile(file, kMaxConfigTextBytes);
  switch (read.Result) {
    case Kind::Read:
      // The move is written out because a member of a local object is not moved automatically on
      // return; without it the text would be copied.
      return std::move(read.Bytes);
    case Kind::Missing:
      return Engine::Result<std::string>::Failure(file.string() + ": the file does not exist.");
    case Kind::Folder:
      return Engine::Result<std::string>::Failure(file.string() + ": is a folder, not a file.");
    case Kind::NotRegular:
      return Engine::Result<std::string>::Failure(file.string() + ": is not a regular file.");
    default:
      return Engine::Result<std::string>::Failure(file.string() + ": the file cannot be read (" + read.Reason + ").");
  }
}

// The full path serves as the source in parse errors. readAsset's own errors already name the
// file, so they are passed on unchanged.
template <typename Record>
Engine::Result<Record> load(const std::filesystem::path& assetDir, const char* fileName,
                            Engine::Result<Record> (*parseText)(std::string_view, const std::string&)) {
  Engine::Result<std::string> text = readAsset(assetDir, fileName);
  if (!text.Ok()) return Engine::Result<Record>::Failure(text.Error());
  return parseText(text.Value(), (assetDir / fileName).string());
}

}  // namespace

std::filesystem::path DefaultAssetDir() { return UPSHOT_ASSET_DIR; }

Engine::Result<GameConfig> ParseGameConfig(std::string_view text, const std::string& source) {
  return parse<GameConfig>(text, source, readGameConfig);
}

Engine::Result<ThemeConfig> ParseThemeConfig(std::string_view text, const std::string& source) {
  return parse<ThemeConfig>(text, source, readThemeConfig);
}

// The empty path makes the document's root the record itself, so its keys are reported without a
// prefix.
Engine::Result<CloudGameData> ParseCloudGameData(std::string_view text, const std::string& source) {
  return parse<CloudGameData>(text, source,
                              [](JsonFields& fields, const Json* root) { return readCloudGameData(fields, root, ""); });
}

Engine::Result<GameConfig> LoadGameConfig(const std::filesystem::path& assetDir) {
  return load<GameConfig>(assetDir, GameConfigFileName, ParseGameConfig);
}

Engine::Result<ThemeConfig> LoadThemeConfig(const std::filesystem::path& assetDir) {
  return load<ThemeConfig>(assetDir, ThemeConfigFileName, ParseThemeConfig);
}

}  // namespace Vesk

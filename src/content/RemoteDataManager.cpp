/*
 * Fetches the content document and keeps it in a process-wide store. Awake settles the address and
 * starts the Download routine, which waits for the transfer and passes its text to TakeDocument;
 * that parses it and gives a good document to Accept, which raises the done flag. The static
 * accessors read through Document(), so they also work before that, on an empty record. A failed
 * transfer or refused text leaves the store as it was, and a further attempt needs RetryDownload.
 */
#include "content/RemoteDataManager.h"

#include <cctype>
#include <filesystem>

#include "content/RemoteDataReader.h"
#include "core/ExUtils.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/FieldSet.h"

namespace {

struct Store {
  std::shared_ptr<RemoteData> current;
  // Documents replaced by a later download stay alive: a screen may still hold a
  // reference into one until it is entered again.
  std::vector<std::shared_ptr<RemoteData>> retired;
  // Raised by Accept and lowered by Reset. A failed retry does not touch it, so a document already
  // taken stays in use.
  bool done = false;
  std::string urlOverride;
};

Store& TheStore() {
  static Store store;
  return store;
}

RemoteData& Document() {
  // Static because the accessors return references into it.
  static RemoteData empty;
  auto& s = TheStore();
  return s.current ? *s.current : empty;
}

// Percent-encodes what a file:// address may not carry as it is (spaces, '%', '#', ...).
std::string EncodePath(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    // Bytes from 0x80 up stay as they are, so UTF-8 names pass through. A space (0x20) is split
    // into its two hex digits and becomes "%20".
    bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~' || c >= 0x80;
    if (plain) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string FileUrl(const std::filesystem::path& p) {
  return "file://" + EncodePath(std::filesystem::absolute(p).lexically_normal().string());
}

}  // namespace

void RemoteDataManager::DeclareFields(eng::FieldSet& f) { f.Add("documentUrl", _documentUrl); }

void RemoteDataManager::Awake() {
  // An instance that RegisterInstance turns down must not start a download of its own.
  if (!RegisterInstance()) return;
  const std::string& assets = app().config().assetsDir;
  std::string url = UrlOverride();
  if (url.empty()) url = _documentUrl;
  if (url.empty()) url = EditorSettingData::Load(assets).REMOTE_URL;
  if (!url.empty()) m_RemoteUrl = ResolveUrl(url, assets);
  StartDownload();
}

void RemoteDataManager::RetryDownload() { StartDownload(); }

void RemoteDataManager::StartDownload() {
  app().StartRoutine(&gameObject(), Download(app().http(), m_RemoteUrl));
}

bool RemoteDataManager::IsDone() { return TheStore().done; }
std::vector<StageData>& RemoteDataManager::GetData() { return Document().Cases(); }
Status& RemoteDataManager::GetStatus() { return Document().StatusAndroid; }
RemoteData& RemoteDataManager::GetRemoteData() { return Document(); }

void RemoteDataManager::SetUrlOverride(std::string url) { TheStore().urlOverride = std::move(url); }
const std::string& RemoteDataManager::UrlOverride() { return TheStore().urlOverride; }

std::string RemoteDataManager::ResolveUrl(const std::string& url, const std::string& assetsDir) {
  static const std::string bundled = "file://bundled/";
  // rfind from position 0 matches only at the start, so the same words further along an address do
  // not count.
  if (url.rfind(bundled, 0) == 0) {
    std::string rest = url.substr(bundled.size());
    std::string base = assetsDir.empty() ? "assets" : assetsDir;
    return FileUrl(std::filesystem::path(base) / rest);
  }
  if (url.find("://") == std::string::npos) return FileUrl(url);
  return url;
}

// `url` is taken by value so that the coroutine frame owns a copy; it is still needed for the log
// line after the wait, when a caller's string may be gone.
eng::Routine RemoteDataManager::Download(eng::HttpClient& http, std::string url) {
  ExUtils::DebugLog("Download url=" + url);
  std::shared_ptr<eng::HttpRequest> request = http.Get(url, kDownloadTimeout, eng::UrlOrigin::Player);
  // A named awaiter holding a plain pointer: temporaries inside co_await are fragile
  // with the compilers we build on.
  eng::HttpRequest* transfer = request.get();
  eng::WaitUntil arrived{[transfer] { return transfer->IsDone(); }};
  co_await arrived;
  if (!request->Error().empty()) {
    eng::LogError("===================");
    eng::LogError(request->Error());
    eng::LogError("S3 Download Failure");
    eng::Log("### データ取得 失敗");
    co_return;
  }
  std::string refused = TakeDocument(request->Body());
  if (!refused.empty()) {
    // As for a failed transfer: nothing changes and the game keeps waiting.
    eng::LogError("content document refused (" + url + ", HTTP " + std::to_string(request->Status()) +
                  "): " + refused);
    co_return;
  }
  ExUtils::DebugLog("remoteData.Status.CpeStageId = " + std::to_string(GetRemoteData().Status.CpeStageId));
  eng::Log("S3 Download Success");
  eng::Log("### データ取得 成功");
}

std::string RemoteDataManager::TakeDocument(std::string_view text) {
  RemoteDataReader::Result result = RemoteDataReader::Read(text);
  // An empty return means the document was kept, so a refusal without a message still needs some
  // text.
  if (!result.data) return result.error.empty() ? "refused" : result.error;
  Accept(std::move(*result.data));
  return {};
}

void RemoteDataManager::Accept(RemoteData data) {
  auto& s = TheStore();
  // Only the pointer moves; the document keeps its address, and so do the references into it.
  if (s.current) s.retired.push_back(std::move(s.current));
  s.current = std::make_shared<RemoteData>(std::move(data));
  s.done = true;
}

void RemoteDataManager::Reset() {
  auto& s = TheStore();
  // Moving from the pointer leaves it null, so Document() falls back to the empty record. The
  // address override is kept.
  if (s.current) s.retired.push_back(std::move(s.current));
  s.done = false;
}

// The content service: downloads the content document at wake-up, reads it
// strictly (RemoteDataReader) and holds it for the whole run. The game controller
// polls IsDone() and, after the offline dialog, asks for RetryDownload().
//
// The address is the --content option passed through SetUrlOverride before the
// scene wakes, else the scene's "documentUrl" (a build with a document of its
// own), else REMOTE_URL of EditorSettingData. "file://bundled/<path>" means the
// file <assets folder>/<path> and is turned into a real file:// address; a plain
// file path is accepted too.
//
// The document and the done flag are process-wide: the accessors are static and
// also work through Instance(). Before a document has arrived GetData() is empty
// and GetStatus() holds zeros.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/EditorSettingData.h"
#include "content/RemoteData.h"
#include "core/Singleton.h"
#include "engine/time/Routine.h"

namespace eng {
class HttpClient;
}

class RemoteDataManager : public Singleton<RemoteDataManager> {
 public:
  static constexpr float kDownloadTimeout = 30.0f;

  void DeclareFields(eng::FieldSet& f) override;  // "documentUrl"
  void Awake() override;

  // Starts another download of the same address; one still running goes on, and
  // whichever completes last provides the document.
  void RetryDownload();
  const std::string& RemoteUrl() const { return m_RemoteUrl; }

  static bool IsDone();
  // The case list played: "data_android" when present, else "data".
  static std::vector<StageData>& GetData();
  // The "status_android" record.
  static Status& GetStatus();
  // The whole document ("status" is read through it).
  static RemoteData& GetRemoteData();

  // The --content option; empty: use the settings. Set before the scene loads.
  static void SetUrlOverride(std::string url);
  static const std::string& UrlOverride();
  // "file://bundled/x" -> "file:///abs/assets/x"; a path without scheme -> a file://
  // address of its absolute path; any other address unchanged.
  static std::string ResolveUrl(const std::string& url, const std::string& assetsDir);

  // One download: GET the address, read the text, keep the document. Runs as a
  // routine on the frame loop; the request's result arrives through `http`.
  static eng::Routine Download(eng::HttpClient& http, std::string url);
  // Reads text as the document and keeps it: "" when it was kept, else why it was
  // refused (and the document of the run is still the one before).
  static std::string TakeDocument(std::string_view text);
  // Takes a document read elsewhere (the download, a tool, a test) as the run's document.
  static void Accept(RemoteData data);
  // Forgets the document and the done flag (tests, tools).
  static void Reset();

 private:
  void StartDownload();

  std::string m_RemoteUrl = EditorSettingData::kDefaultRemoteUrl;
  std::string _documentUrl;  // scene-set; empty: the settings' address
};

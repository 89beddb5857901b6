// The house-ad server's answer. Properties: an answer is kept only with both links
// as texts; whatever picture address it names, the HTTP client starts a transfer
// only for http:// and https:// (never a local file, never a FIFO).
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "ads/AdManager.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/HttpClient.h"

namespace {

bool IsWebAddress(const std::string& url) {
  std::string head;
  for (char c : url.substr(0, 8)) head += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

void CheckFetch(const std::string& url) {
  auto transport = std::make_unique<eng::FakeTransport>();
  eng::FakeTransport* fake = transport.get();
  eng::HttpClient client(std::move(transport));
  auto request = client.Get(url, 5);  // a server named it
  FUZZ_CHECK(fake->Requested().empty() != IsWebAddress(url));
  client.Poll(1.0f / 60);
  FUZZ_CHECK(request->IsDone());
  if (!IsWebAddress(url)) FUZZ_CHECK(request->Body().empty() && !request->Error().empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(fuzz::Text(data, size));
  std::optional<AdManager::Links> links = AdManager::ReadAnswer(body);
  if (!links) return 0;
  CheckFetch(links->imageUrl);
  CheckFetch(links->appUrl);
  return 0;
}

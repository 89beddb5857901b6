// engine/net: HTTP GETs whose results arrive on the main thread, and reachability.
//   HttpClient      Get(url, timeout) -> HttpRequest; Poll(dt) once a frame completes them
//   HttpTransport   what performs the transfers: CurlTransport (libcurl on a worker
//                   thread) or FakeTransport (scripted answers in virtual time, tests)
//   Reachability    is there a network at all (and the --offline switch)
// Nothing here knows the game: no address, document or request format of the game.
#pragma once
#include "engine/net/CurlTransport.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/Reachability.h"

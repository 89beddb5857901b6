// Fixture files and captured log lines for the content tests.
#pragma once
#include "tests/support/LogCapture.h"
#include "tests/support/TextFiles.h"

// Keeps the lines off the console while it collects them.
using CapturedLog = QuietLogCapture;

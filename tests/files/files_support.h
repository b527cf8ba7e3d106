#pragma once
// Shared pieces of the configuration file tests: the scripted prompt,
// temporary folders, fixtures and file helpers.

#include <initializer_list>
#include <string>
#include <string_view>

#include "lumicast/model/system_config.h"
#include "scripted_prompt.h"
#include "test_files.h"

namespace lumicast::files::test {

using test_support::ReadFile;
using test_support::ScriptedPrompt;
using test_support::TempDir;
using test_support::WriteFile;

// A fixture of tests/fixtures.
std::string Fixture(const std::string& name);
std::string FixturePath(const std::string& name);
// Lines joined with CR LF, each line ended by it.
std::string Lines(std::initializer_list<std::string_view> lines);

// A started system: type names loaded, interface table cleared.
SystemConfig FreshSystem();

}  // namespace lumicast::files::test

#pragma once
// Both stores pointed at a fresh folder for each test, and back at nothing afterwards.
#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/store/store_reset.h"
#include "tests/engine/files/temp_folder.h"

namespace engine::test {

class StoreTest : public ::testing::Test {
 protected:
  explicit StoreTest(const char* fileName = "") : m_fileName(fileName) {}

  void SetUp() override {
    StoreReset(m_temp.Path());
    Log::ClearCapture();
  }
  void TearDown() override { DataFolders::SetUserDataFolder({}); }

  // The store file as it is on disk, parsed (a test fails if it is not JSON).
  nlohmann::json OnDisk() const { return nlohmann::json::parse(ReadRaw(File())); }
  std::filesystem::path File() const { return m_temp / m_fileName; }

  std::string Warnings() const {
    std::string all;
    for (const LogEntry& e : Log::Captured())
      if (e.level == LogLevel::Warning) all += e.text + "\n";
    return all;
  }

  TempFolder m_temp;
  const char* m_fileName;
};

}  // namespace engine::test

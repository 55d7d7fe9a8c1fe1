/*
 * Gives each test its own content and data folders under the system's temporary path and resets
 * the engine's global state around it. A derived fixture calls this SetUp before its own steps,
 * since it wipes the folder, and this TearDown after them.
 */
#pragma once
// A throw-away content folder for tests that load scene and template files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/files/data_folders.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/store_reset.h"

class ContentFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs out of each other's folders.
    root_ = std::filesystem::temp_directory_path() /
            ("murk-content-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "content" / "scenes");
    std::filesystem::create_directories(root_ / "data");
    engine::DataFolders::SetContentFolder(root_ / "content");
    engine::StoreReset(root_ / "data");
    engine::SceneFile::ClearTemplateCache();
    engine::SceneManager::Reset();
    engine::World::Get().Reset();
    engine::Log::ClearCapture();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::DataFolders::SetContentFolder({});
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    auto p = root_ / "content" / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything loads it.
    std::ofstream(p) << text;
  }
  std::filesystem::path root_;
};

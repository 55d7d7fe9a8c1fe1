#pragma once
// The game's sound at start-up: the synthesised clips registered by name, and the OpenAL device
// installed as the audio backend when there is one (the null backend stays, and the log says so,
// when there is not). Ends with the null backend back in place before the device closes.
#include <memory>

namespace engine {

class OpenALBackend;

class GameSound {
 public:
  GameSound();
  ~GameSound();
  GameSound(const GameSound&) = delete;
  GameSound& operator=(const GameSound&) = delete;

  // samples false registers the clips' lengths only (screenshot runs need no sound).
  void Start(bool samples);
  bool playing() const { return backend_ != nullptr; }

 private:
  std::unique_ptr<OpenALBackend> backend_;
};

}  // namespace engine

/*
 * Implements AlApi in memory, so a test can read back what its caller asked for. Property writes
 * land in per-source maps keyed by the AL enum, uploads are copied, and play state is a plain
 * field. Tests set the behaviour fields before or between calls and read the maps and counters
 * afterwards. Time does not pass here: a source stays AL_PLAYING until a call or the test itself
 * changes its state. Sources and buffers share one id counter that starts at 1, so 0 can mean
 * "none".
 */
#pragma once
// Stands in for OpenAL: keeps what each source and the listener were told, plays nothing.
#include <AL/al.h>
#include <AL/alext.h>

#include <map>
#include <vector>

#include "engine/audio/openal/al_api.h"

namespace engine::test {

class FakeAl : public AlApi {
 public:
  struct Source {
    std::map<int, float> f;
    std::map<int, int> i;
    std::map<int, Vec3> v;
    int state = AL_INITIAL;
    int plays = 0;
    int offsetSets = 0;
  };
  struct Buffer {
    std::vector<int16_t> pcm;
    int frequency = 0;
  };

  // Counts that outlive the fake: what was made and deleted, and whether Close came last.
  struct Tally {
    int sources = 0, buffers = 0;
    bool closedAfterDeletes = false;
  };
  Tally* tally = nullptr;

  // What the fake device does.
  bool openSucceeds = true;
  bool connected = true;
  // 0 does not mean "no sources": tests that leave it at 0 still expect voices to get one.
  int monoLimit = 0;
  int deviceSources = 100000;  // CreateSource fails past this many
  bool perSourceModel = true;

  // What it saw.
  bool isOpen = false;
  // A failed Open counts as well, while Close counts only if the device was open.
  int opens = 0, closes = 0;
  std::map<AlId, Source> sources;
  std::map<AlId, Buffer> buffers;
  std::map<int, float> listenerF;
  std::map<int, Vec3> listenerV;
  Vec3 at, up;

  // at() throws on an unknown id, so touching a deleted source or source 0 fails the test instead
  // of quietly adding an entry.
  Source& S(AlId id) { return sources.at(id); }

  bool Open(std::string* why) override {
    ++opens;
    if (!openSucceeds) {
      *why = "no device here";
      return false;
    }
    // Reopening also brings back a connection that a test had dropped.
    isOpen = connected = true;
    return true;
  }
  void Close() override {
    if (!isOpen) return;
    ++closes;
    // Has to be read before the clears below. Those do not lower the tally, so sources merely
    // dropped by Close are not mistaken for deleted ones.
    if (tally) tally->closedAfterDeletes = tally->sources == 0 && tally->buffers == 0;
    isOpen = false;
    sources.clear();  // gone with the device
    buffers.clear();
  }
  bool Connected() override { return connected; }
  int MonoSourceLimit() override { return monoLimit; }
  bool PerSourceDistanceModel() override { return perSourceModel; }

  AlId CreateBuffer(std::span<const int16_t> mono, int frequency) override {
    AlId id = next_++;
    buffers[id] = {std::vector<int16_t>(mono.begin(), mono.end()), frequency};
    if (tally) ++tally->buffers;
    return id;
  }
  void DeleteBuffer(AlId b) override {
    if (buffers.erase(b) && tally) --tally->buffers;
  }
  AlId CreateSource() override {
    if (static_cast<int>(sources.size()) >= deviceSources) return 0;
    AlId id = next_++;
    sources[id] = {};
    if (tally) ++tally->sources;
    return id;
  }
  void DeleteSource(AlId s) override {
    if (sources.erase(s) && tally) --tally->sources;
  }
  void SourceF(AlId s, int p, float v) override {
    S(s).f[p] = v;
    // Counted because the map alone cannot show that an offset was written a second time.
    if (p == AL_SEC_OFFSET) ++S(s).offsetSets;
  }
  void SourceI(AlId s, int p, int v) override { S(s).i[p] = v; }
  void Source3F(AlId s, int p, Vec3 v) override { S(s).v[p] = v; }
  void Play(AlId s) override {
    S(s).state = AL_PLAYING;
    ++S(s).plays;
  }
  void Pause(AlId s) override {
    // A stopped or initial source keeps its state, as in OpenAL.
    if (S(s).state == AL_PLAYING) S(s).state = AL_PAUSED;
  }
  void Stop(AlId s) override { S(s).state = AL_STOPPED; }
  int State(AlId s) override { return S(s).state; }
  void ListenerF(int p, float v) override { listenerF[p] = v; }
  void Listener3F(int p, Vec3 v) override { listenerV[p] = v; }
  void ListenerOrientation(Vec3 a, Vec3 u) override {
    at = a;
    up = u;
  }
  void DistanceModel(int) override {}

 private:
  AlId next_ = 1;
};

}  // namespace engine::test

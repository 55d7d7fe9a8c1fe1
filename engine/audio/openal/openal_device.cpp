/*
 * Carries sound calls to OpenAL through a device and context that Open creates and Close tears
 * down. Open has to succeed first, because the al calls act on whichever context is current and
 * Open is what makes this one current. Loopback only sets fields that steer Open towards a memory
 * device, which Render then mixes from on request. Creating a buffer or source reports failure as
 * 0, while the plain setters pass values on without checking for an error.
 */
#include "engine/audio/openal/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/base/log.h"

namespace engine {

namespace {
// Loopback entry points come through alcGetProcAddress: they are an extension.
struct LoopbackCalls {
  LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
};
// Asks with a null device because the open call is needed before any device exists. Both pointers
// stay null without the extension, so callers test the one they need.
LoopbackCalls FindLoopback() {
  LoopbackCalls c;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return c;
  c.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  c.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return c;
}
}  // namespace

std::unique_ptr<OpenALDevice> OpenALDevice::Loopback(int frequency) {
  auto d = std::make_unique<OpenALDevice>();
  d->loopback_ = true;
  d->loopbackFrequency_ = frequency;
  return d;
}

OpenALDevice::~OpenALDevice() { Close(); }

// Closing first lets the same object be opened again after a lost device. Each failure also ends
// in Close, so no half-open device or context is left behind.
bool OpenALDevice::Open(std::string* why) {
  Close();
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    Close();
    return false;
  };
  // Attributes are key and value pairs ended by a 0, so all zeros is an empty list and the output
  // device picks its own format.
  ALCint attrs[8] = {0};
  if (loopback_) {
    LoopbackCalls calls = FindLoopback();
    if (!calls.open) return fail("OpenAL has no loopback device (ALC_SOFT_loopback)");
    device_ = calls.open(nullptr);
    // A loopback device has no format of its own, so it must be given here; it has to match the
    // interleaved stereo floats that Render hands over.
    ALCint a[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                  ALC_FREQUENCY, loopbackFrequency_, 0};
    std::copy(std::begin(a), std::end(a), attrs);
  } else {
    device_ = alcOpenDevice(nullptr);
  }
  if (!device_) return fail("alcOpenDevice found no output device");
  context_ = alcCreateContext(device_, attrs);
  if (!context_) return fail(Format("alcCreateContext failed (ALC error {})", alcGetError(device_)));
  if (!alcMakeContextCurrent(context_)) return fail("alcMakeContextCurrent failed");
  disconnectExt_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect");
  // An al query, unlike the alc one above, needs a current context, so it cannot move before
  // alcMakeContextCurrent.
  sourceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model");
  if (sourceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
  Log::Message("Sound: OpenAL {} on '{}'", alGetString(AL_VERSION), name ? name : "?");
  return true;
}

void OpenALDevice::Close() {
  if (context_) {
    // A current context must not be destroyed, but one that somebody else made current is left
    // alone. The context goes before its device, which cannot close while it still has one.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
  }
  if (device_) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

bool OpenALDevice::Render(std::span<float> stereo) {
  LoopbackCalls calls = FindLoopback();
  if (!loopback_ || !device_ || !calls.render) return false;
  // The count is in frames, not floats: a span of 1024 floats asks for 512 frames.
  calls.render(device_, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
  return true;
}

bool OpenALDevice::Connected() {
  if (!device_) return false;
  // Without the extension a loss cannot be seen, so an open device counts as connected.
  if (!disconnectExt_) return true;
  ALCint connected = 1;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  return connected != 0;
}

int OpenALDevice::MonoSourceLimit() {
  if (!device_) return 0;
  ALCint n = 0;
  alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &n);
  return n;
}

AlId OpenALDevice::CreateBuffer(std::span<const int16_t> mono, int frequency) {
  // OpenAL holds an error until it is read; clearing it keeps an older failure from being blamed
  // on this buffer.
  alGetError();
  ALuint b = 0;
  alGenBuffers(1, &b);
  if (alGetError() != AL_NO_ERROR) return 0;
  alBufferData(b, AL_FORMAT_MONO16, mono.data(), static_cast<ALsizei>(mono.size_bytes()), frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    return 0;
  }
  return b;
}

void OpenALDevice::DeleteBuffer(AlId buffer) {
  ALuint b = buffer;
  alDeleteBuffers(1, &b);
}

AlId OpenALDevice::CreateSource() {
  alGetError();
  ALuint s = 0;
  alGenSources(1, &s);
  return alGetError() == AL_NO_ERROR ? s : 0;
}

void OpenALDevice::DeleteSource(AlId source) {
  ALuint s = source;
  alDeleteSources(1, &s);
}

void OpenALDevice::SourceF(AlId s, int param, float v) { alSourcef(s, param, v); }
void OpenALDevice::SourceI(AlId s, int param, int v) { alSourcei(s, param, v); }
void OpenALDevice::Source3F(AlId s, int param, Vec3 v) { alSource3f(s, param, v.x, v.y, v.z); }
void OpenALDevice::Play(AlId s) { alSourcePlay(s); }
void OpenALDevice::Pause(AlId s) { alSourcePause(s); }
void OpenALDevice::Stop(AlId s) { alSourceStop(s); }

int OpenALDevice::State(AlId s) {
  ALint state = AL_STOPPED;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  return state;
}

void OpenALDevice::ListenerF(int param, float v) { alListenerf(param, v); }
void OpenALDevice::Listener3F(int param, Vec3 v) { alListener3f(param, v.x, v.y, v.z); }

void OpenALDevice::ListenerOrientation(Vec3 at, Vec3 up) {
  ALfloat o[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
  alListenerfv(AL_ORIENTATION, o);
}

void OpenALDevice::DistanceModel(int model) { alDistanceModel(model); }

float OpenALDevice::GetSourceF(AlId s, int param) {
  ALfloat v = 0;
  alGetSourcef(s, param, &v);
  return v;
}

int OpenALDevice::GetSourceI(AlId s, int param) {
  ALint v = 0;
  alGetSourcei(s, param, &v);
  return v;
}

}  // namespace engine

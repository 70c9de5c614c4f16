/*
 * Plays clips through SDL_mixer and keeps two tables beside it: decoded chunks by clip address,
 * and the voice number last started on each mixer channel. Play drops the chunks of dead clips,
 * finds or decodes the one it needs, starts it and records a new voice. Stop, IsPlaying and
 * SetVolume first translate the voice back to its channel, so a voice whose channel was reused has
 * no effect.
 */
#include "engine/audio/sdl/SdlMixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

namespace {

int MixerVolume(float volume) {
    if (!std::isfinite(volume))
        return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

Result<std::unique_ptr<SdlMixerAudioDevice>> SdlMixerAudioDevice::Open(int voices) {
    using Out = Result<std::unique_ptr<SdlMixerAudioDevice>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return Out::Failure(std::string("no audio: ") + SDL_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the quit below, which may change SDL's error text. The quit balances the
        // successful init above.
        std::string error = std::string("cannot open the audio output: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Out::Failure(std::move(error));
    }
    // The clamped count sizes both the mixer's channels and _channelVoice, so one index serves
    // both: 0 becomes 1, 1000 becomes 256.
    voices = std::clamp(voices, 1, 256);
    Mix_AllocateChannels(voices);
    return Out::Success(std::unique_ptr<SdlMixerAudioDevice>(new SdlMixerAudioDevice(voices)));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(int voices) : _channelVoice(static_cast<std::size_t>(voices), 0) {}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // Channels stop first, so that no chunk is freed while it plays.
    Mix_HaltChannel(-1);
    for (auto& [key, decoded] : _decoded)
        Mix_FreeChunk(decoded.chunk);
    _decoded.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioDevice::Decode(const std::shared_ptr<const AudioClip>& clip) {
    auto it = _decoded.find(clip.get());
    if (it != _decoded.end() && !it->second.clip.expired())
        return it->second.chunk;
    if (it != _decoded.end()) {
        // A dead clip's address was reused by a new one.
        Mix_FreeChunk(it->second.chunk);
        _decoded.erase(it);
    }
    const auto& bytes = clip->WavBytes();
    // The stream reads the clip's bytes in place, without a copy; the 1 passed to the loader makes
    // it close the stream, also when loading fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source != nullptr ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (chunk == nullptr) {
        Log::WarningFormat("Sound {0} cannot be decoded: {1}", clip->Name(), Mix_GetError());
        return nullptr;
    }
    _decoded[clip.get()] = {clip, chunk};
    return chunk;
}

void SdlMixerAudioDevice::ReleaseDeadClips() {
    for (auto it = _decoded.begin(); it != _decoded.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        // A chunk still playing must not be freed under the mixer.
        bool playing = false;
        // A finished channel still reports its last chunk, so Mix_Playing is checked too. An entry
        // kept here is looked at again on the next Play.
        for (int channel = 0; channel < static_cast<int>(_channelVoice.size()); ++channel)
            playing = playing || (Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk);
        if (playing) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second.chunk);
        it = _decoded.erase(it);
    }
}

int SdlMixerAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip)
        return 0;
    ReleaseDeadClips();
    Mix_Chunk* chunk = Decode(clip);
    if (chunk == nullptr)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(_channelVoice.size())) {
        if (channel >= 0)
            Mix_HaltChannel(channel);
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    const int voice = NextVoice();
    // Replaces the number of a sound that ended on this channel, so the old voice no longer finds
    // it.
    _channelVoice[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlMixerAudioDevice::ChannelOf(int voice) const {
    // Unused and stopped channels hold 0, so a search for voice 0 would match one of them.
    if (voice <= 0)
        return -1;
    for (std::size_t i = 0; i < _channelVoice.size(); ++i)
        if (_channelVoice[i] == voice)
            return static_cast<int>(i);
    return -1;
}

void SdlMixerAudioDevice::Stop(int voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _channelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

bool SdlMixerAudioDevice::IsPlaying(int voice) const {
    const int channel = ChannelOf(voice);
    // A sound that ends by itself leaves its voice in the table, so the mixer has the last word.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerAudioDevice::SetVolume(int voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioDevice::SetMasterVolume(float volume) {
    _masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Mix_MasterVolume(MixerVolume(_masterVolume));
}

std::unique_ptr<IAudioDevice> CreateDefaultAudioDevice(bool headless) {
    if (!headless) {
        auto opened = SdlMixerAudioDevice::Open();
        if (opened)
            return std::move(opened).Value();
        Log::WarningFormat("Sound is off: {0}", opened.Error());
    }
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace Engine

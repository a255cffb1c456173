/*
 * Plays clips through SDL_mixer and keeps each source's play state. A clip's length decides
 * whether it is streamed as music or decoded into a chunk, and it is loaded on first use. Sources
 * play chunks on their own channel number but share the single music stream, whose current user is
 * s_musicOwner. AudioDevice::Open must succeed before anything sounds; without it, sources still
 * track time so that isPlaying gives sensible answers.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Journal.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace eng {

namespace {
bool s_open = false;
int s_nextChannel = 0;
// The one source playing on the music stream, if any: SDL_mixer streams one piece of music at a time.
const AudioSource* s_musicOwner = nullptr;

// Length of a PCM WAV from its header; other formats report 1 second.
float WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    char hdr[12];
    if (!in.read(hdr, 12) || std::string(hdr, 4) != "RIFF" || std::string(hdr + 8, 4) != "WAVE") return 1;
    uint32_t byteRate = 0;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        std::string tag(id, 4);
        if (tag == "fmt ") {
            char fmt[16];
            if (!in.read(fmt, 16)) break;
            // The byte rate sits at offset 8 of the format data. At 176400 bytes per second, a
            // data chunk of 352800 bytes lasts 2 seconds.
            std::memcpy(&byteRate, fmt + 8, 4);
            in.seekg(size - 16, std::ios::cur);
        } else if (tag == "data") {
            return byteRate ? static_cast<float>(size) / static_cast<float>(byteRate) : 1;
        } else {
            // RIFF chunks are padded to an even length, so a chunk of 5 bytes is skipped as 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return 1;
}
}  // namespace

AudioClip::AudioClip(std::string name, std::string file) : m_name(std::move(name)), m_file(std::move(file)) {}

// Handles are freed just while the device is open, so destroy clips before AudioDevice::Close.
AudioClip::~AudioClip() {
    if (m_chunk && s_open) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk));
    if (m_music && s_open) Mix_FreeMusic(static_cast<Mix_Music*>(m_music));
}

bool AudioClip::streamed() { return length() >= kStreamSeconds; }

// Gives null for short clips, which sends Play on to NativeChunk. Loading is tried once, so a
// broken file is not reopened at each Play; a call with the device closed does not use up that
// try.
void* AudioClip::NativeMusic() {
    if (!s_open || !streamed()) return nullptr;
    if (!m_musicTried) {
        m_musicTried = true;
        m_music = Mix_LoadMUS(m_file.c_str());
        if (!m_music) Log::WarnOnce("clip:" + m_file, "music could not be opened: " + m_file + " (" + Mix_GetError() + ")");
    }
    return m_music;
}

// A negative m_length means not measured yet; the file is read once.
float AudioClip::length() {
    if (m_length < 0) m_length = WavLength(m_file);
    return m_length;
}

void* AudioClip::NativeChunk() {
    if (!s_open || streamed()) return nullptr;
    if (!m_tried) {
        m_tried = true;
        m_chunk = Mix_LoadWAV(m_file.c_str());
        if (!m_chunk) Log::WarnOnce("clip:" + m_file, "sound could not be decoded: " + m_file);
    }
    return m_chunk;
}

bool AudioDevice::Open() {
    if (s_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device, playing silently: ") + Mix_GetError());
        return false;
    }
    // Must match the 16 in AudioSource's constructor, which hands out channel numbers in turn; the
    // 17th source gets channel 0 again.
    Mix_AllocateChannels(16);
    s_open = true;
    return true;
}

void AudioDevice::Close() {
    if (!s_open) return;
    Mix_HaltMusic();
    s_musicOwner = nullptr;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    s_open = false;
}

bool AudioDevice::IsOpen() { return s_open; }

AudioSource::AudioSource() : m_channel(s_nextChannel++ % 16) {}

// A source that never started leaves its channel alone, as another source may be using that
// number. The owner is cleared even with the device closed, so no pointer to a dead source
// remains.
AudioSource::~AudioSource() {
    if (s_open && m_started) Halt();
    if (s_musicOwner == this) s_musicOwner = nullptr;
}

bool AudioSource::OwnsMusic() const { return s_open && s_musicOwner == this; }

void AudioSource::Halt() {
    if (!s_open) return;
    if (OwnsMusic()) {
        Mix_HaltMusic();
        s_musicOwner = nullptr;
    } else {
        Mix_HaltChannel(m_channel);
    }
}

// The play state and times are set before the device check, because silent playback relies on
// them.
void AudioSource::Play() {
    if (!clip) return;
    Journal::Sound(clip->name());
    m_started = true;
    m_paused = false;
    m_startedAt = Time::unscaledTime();
    m_pausedFor = 0;
    if (!s_open) return;
    if (OwnsMusic()) Halt();  // a clip of this source may be streaming still
    if (auto* music = static_cast<Mix_Music*>(clip->NativeMusic())) {
        // Stops a short sound this source may still have on its channel before it moves to the
        // music stream.
        Mix_HaltChannel(m_channel);
        s_musicOwner = this;
        Mix_VolumeMusic(static_cast<int>(m_volume * MIX_MAX_VOLUME));
        // The music call counts plays, so 1 means once; the channel call below counts repeats, so
        // there 0 means once.
        Mix_PlayMusic(music, loop ? -1 : 1);
    } else if (auto* chunk = static_cast<Mix_Chunk*>(clip->NativeChunk())) {
        Mix_Volume(m_channel, static_cast<int>(m_volume * MIX_MAX_VOLUME));
        Mix_PlayChannel(m_channel, chunk, loop ? -1 : 0);
    }
}

void AudioSource::Stop() {
    m_started = false;
    m_paused = false;
    Halt();
}

void AudioSource::Pause() {
    if (!m_started || m_paused) return;
    m_paused = true;
    m_pausedAt = Time::unscaledTime();
    if (OwnsMusic()) Mix_PauseMusic();
    else if (s_open) Mix_Pause(m_channel);
}

void AudioSource::UnPause() {
    if (!m_paused) return;
    m_paused = false;
    // Adding up the pauses keeps them out of the played time: started at 10, paused from 12 to 15,
    // at 16 it has played 3 seconds.
    m_pausedFor += Time::unscaledTime() - m_pausedAt;
    if (OwnsMusic()) Mix_ResumeMusic();
    else if (s_open) Mix_Resume(m_channel);
}

// Asks the mixer when the device is open. In silence a looping clip plays until stopped, and
// others end once their unpaused time reaches the clip length.
bool AudioSource::isPlaying() const {
    if (!m_started || m_paused || !clip) return false;
    if (OwnsMusic()) return Mix_PlayingMusic() != 0;
    // Another source took the music stream over: this one's piece stopped.
    if (s_open && clip->streamed()) return false;
    if (s_open) return Mix_Playing(m_channel) != 0;
    if (loop) return true;
    return Time::unscaledTime() - m_startedAt - m_pausedFor < clip->length();
}

// The volume is kept for the next Play as well; 0.5 becomes 64 of the mixer's 128.
void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.f, 1.f);
    if (OwnsMusic()) Mix_VolumeMusic(static_cast<int>(m_volume * MIX_MAX_VOLUME));
    else if (s_open) Mix_Volume(m_channel, static_cast<int>(m_volume * MIX_MAX_VOLUME));
}

} // namespace eng

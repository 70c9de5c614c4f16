#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/HttpFetch.h"

#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace Firebase::RemoteConfig {

// Downloads `url` on `worker` (which must not be running) and hands the answer to
// `owner->OnDownloaded(answer)` on the main thread. Nothing reaches an owner that is gone, and a
// stopped worker (its owner being destroyed) hands nothing over.
template <typename Owner>
void DownloadInBackground(std::jthread& worker, std::weak_ptr<Owner> owner, std::string url,
                          Engine::HttpFetchSettings settings) {
    worker = std::jthread([owner = std::move(owner), url = std::move(url), settings](std::stop_token stop) {
        auto answer = Engine::HttpFetch::Get(url, settings, stop);
        if (stop.stop_requested())
            return;
        Engine::MainThreadDispatcher::Instance().Post([owner, answer = std::move(answer)] {
            if (auto alive = owner.lock())
                alive->OnDownloaded(answer);
        });
    });
}

}  // namespace Firebase::RemoteConfig

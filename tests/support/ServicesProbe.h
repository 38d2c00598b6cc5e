#pragma once
// A test component that drives the platform services from scene data and playtests: it plays
// animator states, sets parameters, asks the ad service, subscribes to completed videos and
// makes device requests, logging what it sees.
#include <string>

#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class ServicesProbe : public Component {
    BUSY_COMPONENT(ServicesProbe)
public:
    std::string label;
    Ref<Animator> animator;
    std::string state;
    int layer = 0;
    float fadeSeconds = 0;
    std::string parameter;

    void PlayState() { animator->Play(state, layer); }
    void CrossFadeState() { animator->CrossFadeInFixedTime(state, fadeSeconds, layer); }
    void SetInt(int v) { animator->SetInteger(parameter, v); }
    void SetBool(bool v) { animator->SetBool(parameter, v); }
    void SetFloat(float v) { animator->SetFloat(parameter, v); }
    // The callback holds only the label: it must work after this probe's scene is gone.
    void SubscribeCompleted();
    void AskRewarded(int placement);
    void ShowRewarded(int placement);
    void ShowInterstitial(int placement);
    void OpenStorePage();
    void ShareStorePage();
    void Quit();
};

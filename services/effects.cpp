/*
 * Builds action sequences and runs them on the nodes passed in, so the effects play out after the
 * call has returned. Where a node moves and scales together, two actions run side by side with
 * matching durations. Praise voices drawn here go through playPraise, which applies the kPraiseGap
 * spacing.
 */
#include "services/effects.h"

#include <cstdlib>
#include <vector>

#include "services/constants.h"
#include "services/messages.h"

std::string praiseVoice(long r) {
    if (r < 0 || r > 9) return {};
    return "m_random_" + std::to_string(r + 1) + ".mp3";
}

void MyClass::ScaleTo(Node* node) { node->run(forever(seq(scaleTo(1.0f, 0.3), scaleTo(0.9f, 0.3)))); }

void MyClass::eyeOpenClose(Sprite* sprite, const std::string& imageA, const std::string& imageB) {
    // The image name is captured by value because the endless loop reads it long after the
    // caller's strings may be gone.
    auto show = [sprite](std::string image) { return call([sprite, image] { Animations::changetexture(sprite, image); }); };
    sprite->run(forever(seq(show(imageA), delay(0.2), show(imageB), delay(0.2), show(imageA), delay(1.0),
                            show(imageB), delay(0.2))));
}

void MyClass::eyeOpenClose(Sprite* sprite) {
    // The sprite is the closed eyes, so hidden means open: each 1.6 s cycle shows it twice for 0.2
    // s.
    sprite->run(forever(seq(hide(), delay(0.2), show(), delay(0.2), hide(), delay(1.0), show(), delay(0.2))));
}

void playPraise(const std::string& voice) {
    if (!voice.empty()) audio().playVoice(voice, director().time(), kPraiseGap);
}

ActionPtr praiseSparkle(ParticleEmitter* emitter, std::function<void()> praise, double lead) {
    std::vector<ActionPtr> steps;
    if (lead > 0) steps.push_back(delay(lead));
    steps.push_back(call([emitter, praise = std::move(praise)] {
        emitter->restart();
        audio().playEffect("m_sparking.mp3");
        praise();
    }));
    steps.push_back(delay(1.0));
    steps.push_back(call([emitter] { emitter->stop(); }));
    return sequence(std::move(steps));
}

void MyClass::Sparking(ParticleEmitter* emitter, int n) {
    emitter->run(praiseSparkle(emitter, [n] {
        // Keeps the modulo from dividing by zero. With n = 3 the draw is 0 to 2, giving m_random_1
        // to m_random_3; a draw above 9 gives an empty name, which playPraise skips.
        if (n <= 0) return;
        playPraise(praiseVoice(lrand48() % n));
    }));
}

void MyClass::coins(Sprite* coin, Label* label, int balance, Vec2 counter) {
    coin->setVisible(true);
    coin->setScale(2.0f);
    audio().playEffect("m_coin.mp3");
    // The balance is the one passed at the start; the label takes it on landing, as the parallel
    // shrink ends.
    coin->run(seq(moveTo(counter, 0.5), call([coin, label, balance] {
                      label->setText(std::to_string(balance));
                      coin->setVisible(false);
                  })));
    coin->run(scaleTo(0.0f, 0.5));
}

void MyClass::buyCoins(Node* popup) {
    popup->setPosition({548, -680});
    popup->setScale(0);
    popup->setVisible(true);
    popup->run(seq(moveTo(centerPos, 0.6), moveTo({548, 330}, 0.2), moveTo(centerPos, 0.2)));
    popup->run(scaleTo(1.0f, 0.6));
}

void MyClass::miniGameBtn(Node* incoming, Node* outgoing) {
    incoming->setPosition({548, 1320});
    incoming->setScale(0);
    incoming->setVisible(true);
    incoming->run(seq(moveTo(centerPos, 0.6), moveTo({548, 335}, 0.2), moveTo(centerPos, 0.2)));
    incoming->run(scaleTo(1.0f, 0.6));
    outgoing->run(seq(moveBy({0, -1000}, 0.6), hide()));
    outgoing->run(scaleTo(0.0f, 0.6));
}

void MyClass::levelComplete(Node* panel, ParticleEmitter* emitter) {
    privateMessage("showSlot3");
    // The sparkle starts at 1.1 s and stops at 1.8 s; the panel appears at 1.1 + 0.7 + 1.5 = 3.3
    // s.
    emitter->run(seq(delay(1.1), call([emitter] {
                         audio().playEffect("m_scene_done.mp3");
                         emitter->restart();
                     }),
                     delay(0.7), call([emitter] { emitter->stop(); }), delay(1.5), call([emitter, panel] {
                         emitter->stop();
                         panel->setScale(0);
                         panel->setVisible(true);
                         panel->run(seq(scaleTo(1.0f, 0.4), scaleTo(0.9f, 0.1), scaleTo(1.0f, 0.1), scaleTo(1.0f, 0.1)));
                     })));
}

void Animations::changetexture(Sprite* sprite, const std::string& image) { sprite->setTexture(image); }

void Animations::scaleUpDown2(Node* node) { node->run(forever(seq(scaleTo(0.8f, 1.0), scaleTo(0.9f, 1.0)))); }

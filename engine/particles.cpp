/*
 * Turns an XML property list into an emitter's settings and runs the particles it describes. The
 * constructor reads and parses the file once; everything later depends on loaded_, and a failed
 * load leaves update() and restart() without effect. Each update() first emits what is due, then
 * ages and moves the live particles in cfg_-driven steps, and draw() turns the survivors into one
 * textured quad apiece. Emission and movement share particles_, whose size never passes
 * maxParticles.
 */
#include "particles.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <pugixml.hpp>

#include "context.h"
#include "files.h"
#include "log.h"

namespace eng {

namespace {
// Bounds both the memory reserved up front and the work of a frame, since a file may ask for any
// count.
constexpr int kMaxParticles = 100000;
constexpr int kMaxBlendFactor = 0xFFFF;  // blend factors are 16-bit graphics-library enumerations
// No sensible emitter value (a speed, a size, an angle, a lifespan) comes near this; larger ones
// would overflow to infinity in the particle arithmetic.
constexpr double kMaxEmitterValue = 1e9;
}  // namespace

bool parseEmitterPlist(const std::string& xml, EmitterConfig& out, std::string& error) {
    pugi::xml_document doc;
    auto res = doc.load_string(xml.c_str());
    if (!res) {
        error = std::string("not XML: ") + res.description();
        return false;
    }
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) {
        error = "no <plist><dict>";
        return false;
    }
    std::map<std::string, std::string> num, str;
    // Keys and values are siblings in turn, so a key's value is the element right after it. Other
    // value types are ignored, and when a key is repeated the last one wins.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (!v) break;
        std::string type = v.name();
        if (type == "real" || type == "integer") num[k.text().get()] = v.text().get();
        else if (type == "string") str[k.text().get()] = v.text().get();
    }
    // Every number is checked while it is still a double: converting one beyond the target type's
    // range is undefined, and NaN or an infinity would spread through every particle.
    bool ok = true;
    // A bad number does not end the parse: it yields the default and clears ok, which is tested
    // once all keys are read. Only the first bad one reaches error.
    auto number = [&](const char* key, double def, double lo, double hi) {
        auto it = num.find(key);
        if (it == num.end()) return def;
        char* end = nullptr;
        double d = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str() || !std::isfinite(d) || d < lo || d > hi) {
            if (ok) error = std::string("bad number for ") + key + ": '" + it->second + "'";
            ok = false;
            return def;
        }
        return d;
    };
    auto get = [&](const char* key, float def) { return float(number(key, def, -kMaxEmitterValue, kMaxEmitterValue)); };
    // The range is checked before the cast, which drops any fraction: 12.9 becomes 12.
    auto getInt = [&](const char* key, int def, int lo, int hi) { return int(number(key, def, lo, hi)); };
    // The one required key; every other one has a default.
    if (!num.count("maxParticles")) {
        error = "no maxParticles";
        return false;
    }
    EmitterConfig c;
    c.maxParticles = getInt("maxParticles", 0, 0, kMaxParticles);
    c.duration = get("duration", -1);
    c.life = get("particleLifespan", 1);
    c.lifeVar = get("particleLifespanVariance", 0);
    c.angle = get("angle", 90);
    c.angleVar = get("angleVariance", 0);
    c.speed = get("speed", 0);
    c.speedVar = get("speedVariance", 0);
    c.gravity = {get("gravityx", 0), get("gravityy", 0)};
    c.sourceVar = {get("sourcePositionVariancex", 0), get("sourcePositionVariancey", 0)};
    c.startSize = get("startParticleSize", 10);
    c.startSizeVar = get("startParticleSizeVariance", 0);
    c.endSize = get("finishParticleSize", -1);
    c.endSizeVar = get("finishParticleSizeVariance", 0);
    c.startSpin = get("rotationStart", 0);
    c.startSpinVar = get("rotationStartVariance", 0);
    c.endSpin = get("rotationEnd", 0);
    c.endSpinVar = get("rotationEndVariance", 0);
    auto color = [&](const char* prefix, Color4f def) {
        std::string p = prefix;
        return Color4f{get((p + "Red").c_str(), def.r), get((p + "Green").c_str(), def.g),
                       get((p + "Blue").c_str(), def.b), get((p + "Alpha").c_str(), def.a)};
    };
    c.startColor = color("startColor", {1, 1, 1, 1});
    c.startColorVar = color("startColorVariance", {0, 0, 0, 0});
    c.endColor = color("finishColor", {1, 1, 1, 0});
    c.endColorVar = color("finishColorVariance", {0, 0, 0, 0});
    c.radialAccel = get("radialAcceleration", 0);
    c.radialAccelVar = get("radialAccelVariance", 0);
    c.tangentialAccel = get("tangentialAcceleration", 0);
    c.tangentialAccelVar = get("tangentialAccelVariance", 0);
    c.blendSrc = getInt("blendFuncSource", 770, 0, kMaxBlendFactor);
    c.blendDst = getInt("blendFuncDestination", 771, 0, kMaxBlendFactor);
    if (str.count("textureFileName")) c.texture = str["textureFileName"];
    if (!ok) return false;
    // The sum is the longest life the variance can give. Life 0.5 with variance 1 passes, and
    // emitOne() raises the draws that fall below its minimum.
    if (c.life + c.lifeVar <= 0) {
        error = "particles that never live";
        return false;
    }
    out = c;
    return true;
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& plist) {
    return std::make_unique<ParticleEmitter>(plist);
}

ParticleEmitter::ParticleEmitter(const std::string& plist) : file_(plist) {
    std::string text, error;
    if (!files::read(textures().pathOf(plist), text)) error = "cannot open file";
    else loaded_ = parseEmitterPlist(text, cfg_, error);
    if (!loaded_) {
        debugLog("particles: %s unusable (%s); the emitter shows nothing", plist.c_str(), error.c_str());
        cfg_ = EmitterConfig{};
        return;
    }
    // Without a texture the particles still live and count, but draw() shows none of them.
    if (!cfg_.texture.empty()) texture_ = textures().get(cfg_.texture);
    // Room for the full count, so that emitting never reallocates during play.
    particles_.reserve(static_cast<size_t>(cfg_.maxParticles));
    active_ = true;
}

// The random generator is not reseeded, so a second run differs from the first.
void ParticleEmitter::restart() {
    if (!loaded_) return;
    particles_.clear();
    elapsed_ = 0;
    emitAcc_ = 0;
    active_ = true;
}

void ParticleEmitter::stop() {
    active_ = false;
    emitAcc_ = 0;
}

// Each property is its base plus its variance times a random -1..1. The generator starts from a
// fixed seed, so the order of the rnd() calls decides the picture: adding or moving one changes
// every particle after it.
void ParticleEmitter::emitOne() {
    Particle p;
    // The minimum keeps the divisions by life below finite.
    float life = std::max(0.01f, cfg_.life + cfg_.lifeVar * rnd());
    p.left = life;
    p.pos = {cfg_.sourceVar.x * rnd(), cfg_.sourceVar.y * rnd()};
    float a = (cfg_.angle + cfg_.angleVar * rnd()) * kPi / 180.f;
    float sp = cfg_.speed + cfg_.speedVar * rnd();
    p.dir = {std::cos(a) * sp, std::sin(a) * sp};
    p.radial = cfg_.radialAccel + cfg_.radialAccelVar * rnd();
    p.tangential = cfg_.tangentialAccel + cfg_.tangentialAccelVar * rnd();
    auto col = [&](Color4f base, Color4f var) {
        return Color4f{std::clamp(base.r + var.r * rnd(), 0.f, 1.f), std::clamp(base.g + var.g * rnd(), 0.f, 1.f),
                       std::clamp(base.b + var.b * rnd(), 0.f, 1.f), std::clamp(base.a + var.a * rnd(), 0.f, 1.f)};
    };
    p.color = col(cfg_.startColor, cfg_.startColorVar);
    Color4f end = col(cfg_.endColor, cfg_.endColorVar);
    // Changes are stored per second: alpha going from 1 to 0 over a life of 2 gives -0.5.
    p.deltaColor = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};
    p.size = std::max(0.f, cfg_.startSize + cfg_.startSizeVar * rnd());
    // The sign is tested before any variance is added: a negative end size means the particle
    // keeps its starting size.
    float endSize = cfg_.endSize < 0 ? p.size : std::max(0.f, cfg_.endSize + cfg_.endSizeVar * rnd());
    p.deltaSize = (endSize - p.size) / life;
    p.spin = cfg_.startSpin + cfg_.startSpinVar * rnd();
    float endSpin = cfg_.endSpin + cfg_.endSpinVar * rnd();
    p.deltaSpin = (endSpin - p.spin) / life;
    particles_.push_back(p);
}

// New particles are emitted before the movement loop, so they age and move by the whole dt in the
// same call.
void ParticleEmitter::update(double dt) {
    if (!loaded_) return;
    // Particles move by themselves, outside any node property; so does the last one dying.
    if (active_ || !particles_.empty()) changed();
    float fdt = static_cast<float>(dt);
    if (active_) {
        // The rate that keeps the emitter just full: 100 particles living 2 seconds need 50 a
        // second, so a dt of 0.1 adds 5. The fraction left in emitAcc_ carries over to the next
        // frame.
        float rate = cfg_.life > 0 ? cfg_.maxParticles / cfg_.life : 0;
        emitAcc_ += dt * rate;
        while (emitAcc_ >= 1 && static_cast<int>(particles_.size()) < cfg_.maxParticles) {
            emitOne();
            emitAcc_ -= 1;
        }
        if (emitAcc_ >= 1) emitAcc_ = 0;  // full: do not save up a burst
        elapsed_ += dt;
        // A duration of 0 still gets one update's emission; a negative one never ends.
        if (cfg_.duration >= 0 && elapsed_ >= cfg_.duration) stop();
    }
    // Survivors are packed toward the front in place, in their old order. w never passes i, so no
    // unread particle is overwritten.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.left -= fdt;
        if (p.left <= 0) continue;
        Vec2 radial{0, 0};
        float len = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // A particle exactly at the origin has no outward direction; it feels gravity alone.
        if (len > 0) radial = {p.pos.x / len, p.pos.y / len};
        Vec2 tangential{-radial.y, radial.x};
        Vec2 acc = cfg_.gravity + radial * p.radial + tangential * p.tangential;
        // Velocity changes before position, so the new velocity already counts in this step;
        // swapping the two lines would alter every path.
        p.dir += acc * fdt;
        p.pos += p.dir * fdt;
        p.color = {p.color.r + p.deltaColor.r * fdt, p.color.g + p.deltaColor.g * fdt,
                   p.color.b + p.deltaColor.b * fdt, p.color.a + p.deltaColor.a * fdt};
        p.size = std::max(0.f, p.size + p.deltaSize * fdt);
        p.spin += p.deltaSpin * fdt;
        particles_[w++] = p;
    }
    particles_.resize(w);
}

void ParticleEmitter::draw(Renderer& r, const Affine& world, float opacity) {
    if (!texture_ || texture_->missing || particles_.empty()) return;
    Quad q;
    q.texture = texture_.get();
    // Only the destination factor chooses the blend; all values but 1 draw as Alpha.
    q.blend = cfg_.blendDst == 1 ? Blend::Additive : Blend::Alpha;
    Color3 tintC = color();
    for (const Particle& p : particles_) {
        float h = p.size / 2;
        // Spin is in degrees and negated, so positive spin turns clockwise with y upwards.
        float rad = -p.spin * kPi / 180.f;
        float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
        Vec2 c = p.pos;
        // The corners follow the order Quad asks for. With size 10 and no spin, cs is 5 and sn is
        // 0, giving offsets (-5,-5), (5,-5), (5,5), (-5,5).
        Vec2 local[4] = {{c.x - cs + sn, c.y - sn - cs}, {c.x + cs + sn, c.y + sn - cs},
                         {c.x + cs - sn, c.y + sn + cs}, {c.x - cs - sn, c.y - sn + cs}};
        for (int k = 0; k < 4; ++k) q.corners[k] = world.apply(local[k]);
        // Colours are clamped here because update() lets them drift past 0..1. The node's tint
        // runs to 255, and opacity scales alpha alone.
        q.color = {std::clamp(p.color.r, 0.f, 1.f) * tintC.r / 255.f, std::clamp(p.color.g, 0.f, 1.f) * tintC.g / 255.f,
                   std::clamp(p.color.b, 0.f, 1.f) * tintC.b / 255.f, std::clamp(p.color.a, 0.f, 1.f) * opacity};
        r.drawQuad(q);
    }
}

}  // namespace eng

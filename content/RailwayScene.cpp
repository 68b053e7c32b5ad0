/*
 * Builds the playable railway level in one pass, from the land and the player to the train, its
 * enemies, the hazards and the screens. RailwayBuilder keeps pointers to what earlier steps made
 * so that later ones can hang parts on it or wire references to it, which makes the order of the
 * steps part of the design: a pointer read too early would still be null. The player may have come
 * from an earlier level, so its references into the scene are set afresh here. Once the scene is
 * built, its objects run on their own components and the builder is dropped.
 */
#include "content/RailwayScene.h"

#include "content/GameLayers.h"
#include "content/GameTemplates.h"
#include "content/ItemTemplates.h"
#include "content/PlayerRig.h"
#include "content/Props.h"
#include "content/SceneNames.h"
#include "content/SoldierTemplate.h"
#include "content/Ui.h"
#include "flow/GameManager.h"
#include "flow/Timer.h"
#include "inventory/Item.h"
#include "inventory/LootBox.h"
#include "npc/AimIKLite.h"
#include "npc/CoverList.h"
#include "npc/FirePointNPC.h"
#include "npc/NPCVision.h"
#include "npc/PlayerHitTarget.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/railway/DrivingPanel.h"
#include "platform/kits/railway/LocomotiveController.h"
#include "platform/kits/railway/Track.h"
#include "platform/kits/shooter/PlayerStats.h"
#include "platform/kits/shooter/SoldierNPC.h"
#include "platform/kits/shooter/ZombieNPC.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/PostProcessProfile.h"
#include "platform/media/PostProcessVolume.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/AddItemsOnStart.h"
#include "player/UseObjects.h"
#include "train/BulletTurret.h"
#include "train/ContainerAnimation.h"
#include "train/DestroyingObjects.h"
#include "train/GunController.h"
#include "train/ManagerTrain.h"
#include "train/ManagerTurret.h"
#include "train/SpiderController.h"
#include "world/Anomaly.h"
#include "world/ControllingPP.h"
#include "world/HeliRotor.h"
#include "world/HeliTrigger.h"
#include "world/RadioactiveZone.h"
#include "world/WaterVolumePostProcessing.h"
#include "world/WaterVolumeTrigger.h"

#include <string>
#include <vector>

namespace content {

namespace {

using engine::Vec3;

// The line runs north along +z; the train waits at its start, the fight is at the halt 300 m on.
constexpr float kHalt = 300.0f;

// Lives only while the scene is being built: it holds references to the world and the templates,
// and no object it makes may keep a pointer back to it. The horn's listener, for one, captures its
// audio source and not the builder.
class RailwayBuilder {
  public:
    RailwayBuilder(engine::World& world, const GameTemplates& templates)
        : world_(world), templates_(templates), items_(templates.items) {}

    // Train needs player_ and interface_, Turret needs bullets_ and locomotive_, Halt hangs the
    // cab shelf on locomotive_, Hazards hands on train_, and Screens reads spider_ and entry_. A
    // new step goes after those whose members it uses.
    void Build() {
        GameLayers::Name();
        Land();
        // On the locomotive's deck, where the player comes in (coming back from the depot, or
        // after a respawn) and comes back to life. Before the player, so that on the run's first
        // level it starts before the rig registers and so has no earlier visit to restore.
        entry_ = &props::LevelEntry(world_, "Line Entry", {0.0f, 1.5f, 0.0f}, true);
        // The feet are at 1.5 because the deck is a box 1 high centred at y = 1, whose top is
        // there. Join returns the run's present player when there is one, so this position counts
        // only for a fresh copy.
        player_ = LevelPlayer::Join(world_, *templates_.playerRig, {0.0f, 1.5f, 0.0f});
        props::SaveController(world_, templates_);
        // The line's own controls beside the player's HUD.
        interface_ = &ui::Canvas(world_, "Line Interface", 6);
        Train();
        Turret();
        Spider();
        Halt();
        Hazards();
        Helicopter();
        Screens();
    }

  private:
    engine::Object& Solid(const std::string& name, Vec3 centre, Vec3 size, engine::Object* parent = nullptr) {
        return props::Solid(world_, name, centre, size, parent);
    }
    engine::Object& Volume(const std::string& name, Vec3 centre, Vec3 size,
                           engine::Object* parent = nullptr) {
        return props::Volume(world_, name, centre, size, parent);
    }
    BkInventory::Item* TemplateItem(const std::string& title) const {
        return props::TemplateItem(items_, title);
    }
    void Loose(const std::string& title, Vec3 at) { props::Loose(world_, items_, title, at); }
    static engine::AudioSource& Speaker(engine::Object& o) { return props::Speaker(o); }

    // --- The land ---------------------------------------------------------------------------------
    void Land() {
        // Centred at z = 500 and 1400 long, the ground runs from -200 to 1200, so it lies under
        // the whole track, which goes from -20 to 1200. Its top is at y = 0.
        engine::Object& ground = Solid("Terrain", {0.0f, -0.5f, 500.0f}, {400.0f, 1.0f, 1400.0f});
        ground.SetTag("Terrain");
        // What the turret's bullets leave behind, and the bullets themselves while they fly.
        impacts_ = &world_.CreateObject("ContainerSpaweners");
        bullets_ = &world_.CreateObject("Bullets");
    }

    // --- The train --------------------------------------------------------------------------------
    void Train() {
        auto* line = world_.CreateObject("Railway Line").AddComponent<railway::Track>();
        line->points = {{0.0f, 1.0f, -20.0f}, {0.0f, 1.0f, 1200.0f}};
        // Solid leaves the scale alone, so what is later hung on the locomotive keeps its own size
        // and offsets.
        locomotive_ = &Solid("Locomotive", {0.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 12.0f});
        train_ = locomotive_->AddComponent<railway::LocomotiveController>();
        train_->track = line;
        auto* horn = &Speaker(*locomotive_);
        // The listener holds the source through a Ref and tests it before playing, so a honk with
        // no source left is silent. The capture is by value, as horn is a local of this step.
        train_->onHonk.AddListener([horn = engine::Ref<engine::AudioSource>(horn)] {
            if (horn != nullptr) {
                horn->PlayOneShot(engine::AudioClip::Make("horn", 1.5f));
            }
        });

        // The driving panel: the brake fully on, the throttle at half.
        engine::Object& cabCanvas = ui::Canvas(world_, "Cab Canvas", 4);
        auto* panel = world_.CreateObject("Driving Panel", &cabCanvas).AddComponent<railway::DrivingPanel>();
        panel->locomotive = train_;
        // The brakes follow the throttle: they hold the train while the engine is off.
        panel->automaticBrakes = true;
        auto* brake = Slider(cabCanvas, "Brake Slider", {-300.0f, 120.0f});
        brake->SetValue(1.0f);
        auto* throttle = Slider(cabCanvas, "Throttle Slider", {-300.0f, 60.0f});
        throttle->SetRange(-1.0f, 1.0f);
        throttle->SetValue(0.5f);
        panel->brakeSlider = brake;
        panel->accelerationSlider = throttle;

        // The cab's levers at eye height in front of the driver's place.
        engine::Object& engineLever = Lever("Engine Lever", {0.0f, 3.2f, 1.0f}, "StartEngine");
        // At y = 3.2 the levers are 1.7 above the deck's top at 1.5. The tag in the last argument
        // is what sets these boxes apart, since Lever makes them all alike.
        engine::Object& directionLever = Lever("Direction Lever", {0.8f, 3.2f, 0.8f}, "ChangeDirection");
        Lever("Cab Wall", {-0.8f, 3.2f, 0.8f}, "Untagged");

        engine::Object& stop = world_.CreateObject("Stop Indicator", interface_);
        ui::Place(stop, ui::kTop, {0.0f, -110.0f}, {200.0f, 30.0f});
        ui::Label(world_, stop, "Caption", "Engine off", 20);

        auto* levers = locomotive_->AddComponent<ManagerTrain>();
        levers->ManagerController = panel;
        levers->UseButton = player_.useButton;
        levers->Engine = &engineLever;
        levers->Directio = &directionLever;
        levers->IndicateurStop = &stop;
        // The player can outlive a scene, so its use component is pointed at this scene's train on
        // each build; a rig without one is left alone.
        if (player_.use != nullptr) {
            player_.use->TrainC = levers;
        }
    }
    engine::Slider* Slider(engine::Object& canvas, const std::string& name, engine::Vec2 at) {
        engine::Object& o = world_.CreateObject(name, &canvas);
        ui::Place(o, ui::kBottomRight, at, {300.0f, 30.0f});
        o.AddComponent<engine::Image>();
        return o.AddComponent<engine::Slider>();
    }
    // The position is in the world, not on the locomotive: the box is made at the top level and
    // only then put under the train, so that it rides along.
    engine::Object& Lever(const std::string& name, Vec3 at, const std::string& tag) {
        engine::Object& o = Solid(name, at, {0.2f, 0.2f, 0.2f});
        o.SetTag(tag);
        o.SetParent(locomotive_);
        return o;
    }

    // --- The turret at the back of the deck -------------------------------------------------------
    void Turret() {
        engine::Object& impact = world_.CreateTemplate("Bullet Impact");
        impact.SetRotation(engine::Euler(-90.0f, 0.0f, 0.0f));
        impact.AddComponent<DestroyingObjects>()->waitingTime = 1.0f;
        engine::Object& muzzle = world_.CreateTemplate("Muzzle Smoke");
        muzzle.AddComponent<DestroyingObjects>()->waitingTime = 0.3f;
        engine::Object& bullet = world_.CreateTemplate("Turret Bullet");
        bullet.AddComponent<engine::SphereCollider>()->radius = 0.05f;
        bullet.AddComponent<engine::Rigidbody>()->mass = 10.0f;
        bullet.AddComponent<BulletTurret>()->EffectDestroy = &impact;

        // A volume of size 1 has a scale of one, so the reach below and the offsets of the gun and
        // camera are in plain world units.
        engine::Object& turret = Volume("Turret", {0.0f, 2.5f, -4.5f}, {1.0f, 1.0f, 1.0f}, locomotive_);
        // The gunner's place: on the deck around the gun, or on the ground beside the wagon, from
        // where the gun is climbed into once the train stands.
        auto* reach = turret.GetComponent<engine::BoxCollider>();
        // The turret is at y = 2.5, so this centre is at y = 1 in the world and a height of 5
        // covers -1.5 to 3.5: both the ground at 0 and the deck at 1.5. A width of 6 reaches 3 to
        // each side, 1.5 past the edges of the wagon.
        reach->center = {0.0f, -1.5f, 0.0f};
        reach->size = {6.0f, 5.0f, 3.0f};
        engine::Object& gun = world_.CreateObject("Turret Gun", &turret);
        gun.SetLocalPosition({0.0f, 0.8f, 0.0f});
        engine::Object& view = world_.CreateObject("Turret Camera", &turret);
        view.SetLocalPosition({0.0f, 1.5f, -1.0f});
        view.AddComponent<engine::Camera>();
        view.SetActive(false);
        engine::Object& bulletPoint = world_.CreateObject("Bullet Point", &gun);
        // Under the gun rather than the turret, so the bullet and effect points turn with the gun;
        // they lie 1.2 and 1.4 ahead of it along its own z.
        bulletPoint.SetLocalPosition({0.0f, 0.0f, 1.2f});
        engine::Object& effectPoint = world_.CreateObject("Effect Point", &gun);
        effectPoint.SetLocalPosition({0.0f, 0.0f, 1.4f});
        engine::Object& flash = world_.CreateObject("Muzzle Flash", &gun);
        flash.SetActive(false);

        engine::Button& man = ui::MakeButton(world_, *interface_, "Man Turret Button", "Turret",
                                             ui::kBottomRight, {-120.0f, 360.0f});
        man.GetObject().SetActive(false);
        auto* manning = turret.AddComponent<GunController>();
        manning->CameraShootel = &view;
        manning->Gun = &gun;
        manning->PlayerObejct = player_.body;
        manning->ButtonToActivate = &man.GetObject();
        manning->ValueZ = 15.0f;

        auto* fire = turret.AddComponent<ManagerTurret>();
        fire->Bullet = &bullet;
        // The holder made by Land stands at the top level, so bullets put in it are not carried
        // along by the moving train.
        fire->ContainerBullet = bullets_;
        fire->FlashFire = &flash;
        fire->Effectpuzzle = &muzzle;
        fire->PositionBullet = &bulletPoint;
        fire->PositionEffect = &effectPoint;
        // The method is named by a string that the compiler does not check, so renaming
        // ToggleShooting, or another method bound this way in the scene, means changing the text
        // too.
        ui::Bind(ui::MakeButton(world_, *interface_, "Turret Fire Button", "Fire", ui::kBottomRight,
                                {-280.0f, 360.0f}),
                 turret, "ToggleShooting");
    }

    // --- The spider, behind the train -------------------------------------------------------------
    void Spider() {
        spider_ = &world_.CreateObject("Spider");
        spider_->SetPosition({0.0f, 0.0f, -80.0f});
        auto* agent = spider_->AddComponent<engine::NavMeshAgent>();
        agent->speed = 8.0f;
        // Smaller than the trigger's radius of 1.5, so the agent does not halt until its target is
        // well inside the trigger.
        agent->stoppingDistance = 0.5f;
        auto* reach = spider_->AddComponent<engine::SphereCollider>();
        reach->isTrigger = true;
        reach->radius = 1.5f;
        engine::Object& label = world_.CreateObject("Spider Label", spider_);
        label.SetLocalPosition({0.0f, 4.0f, 0.0f});
        label.AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        auto* distance = world_.CreateObject("Distance", &label).AddComponent<engine::Text>();
        auto* hunter = spider_->AddComponent<SpiderController>();
        hunter->Player = player_.body;
        hunter->CurrentDistance = distance;
        hunter->CCanvas = &label;
    }

    // --- The halt: soldiers in cover, zombies, crates and what lies about ---------------------------
    void Halt() {
        world_.CreateObject("Cover Points").AddComponent<BraskFPS::CoverList>();
        const std::vector<std::string> supplies = {"Rifle Ammo",   "Pistol Ammo", "Grenade", "Canned Food",
                                                   "Water Bottle", "Medkit",      "Wood"};
        props::Crate(world_, items_, "Supply Crate", {-4.0f, 0.5f, kHalt + 6.0f}, supplies, 3);
        props::Crate(world_, items_, "Ammo Crate", {5.0f, 0.5f, kHalt + 14.0f}, supplies, 3);
        // Sandbags to hide behind, each with its cover point on the side away from the line.
        for (int i = 0; i < 3; ++i) {
            // For i = 0, 1, 2 this gives x = 12, 16 and 20. The bags are at z = 324 and 0.6 deep,
            // so they end at 324.3, and the cover point at 325 is 0.7 behind them.
            const float x = 12.0f + 4.0f * static_cast<float>(i);
            Solid("Sandbags " + std::to_string(i + 1), {x, 0.6f, kHalt + 24.0f}, {2.0f, 1.2f, 0.6f});
            CoverPoint("Cover " + std::to_string(i + 1), {x, 0.0f, kHalt + 25.0f});
        }
        // Yaw 180 turns the soldier from +z to face back down the line, towards the arriving
        // train; the scout's 200 is 20 degrees off that.
        Soldier("Raider", {14.0f, 0.0f, kHalt + 30.0f}, 180.0f);
        Soldier("Raider Scout", {22.0f, 0.0f, kHalt + 34.0f}, 200.0f);
        props::Zombie(world_, templates_, {-14.0f, 0.0f, kHalt + 28.0f});
        props::Zombie(world_, templates_, {-18.0f, 0.0f, kHalt + 34.0f});

        // On the cab's shelf behind the driver's place, within reach.
        // Beside the train at its start, the siding to the depot; clear of the ground, which would trip it.
        props::LevelWay(world_, "To Depot", {7.0f, 1.2f, 0.0f}, {2.0f, 2.0f, 4.0f}, SceneNames::kSecondLevel);

        // The shelf is 0.1 thick around y = 2.45, so its top is at 2.5, and the rifle and ammo
        // placed at 2.58 start just above it instead of inside it.
        Solid("Cab Shelf", {0.0f, 2.45f, -0.8f}, {2.0f, 0.1f, 0.4f}).SetParent(locomotive_);
        Loose("Rifle", {0.6f, 2.58f, -0.8f});
        Loose("Rifle Ammo", {-0.6f, 2.58f, -0.8f});
        Loose("Wood", {2.0f, 0.1f, kHalt + 3.0f});
        Loose("Water Bottle", {-2.0f, 0.1f, kHalt + 4.0f});
        Loose("Medkit", {3.0f, 0.1f, kHalt + 8.0f});
    }
    void CoverPoint(const std::string& name, Vec3 at) {
        world_.Instantiate(*templates_.coverPoint, at, engine::kIdentity).SetName(name);
    }
    // A soldier as the character catalogue knows him.
    void Soldier(const std::string& name, Vec3 feet, float yaw) {
        world_.Instantiate(*templates_.soldier, feet, engine::Euler(0.0f, yaw, 0.0f)).SetName(name);
    }
    // --- Hazards ----------------------------------------------------------------------------------
    void Hazards() {
        // A leaking waste dump beside the line, 150 m on: the train runs through its inner range.
        engine::Object& dump = world_.CreateObject("Radiation");
        // Halfway between the start and the halt, and 4 to the side: with the locomotive 3 wide,
        // its near side passes 2.5 away.
        dump.SetPosition({4.0f, 0.0f, 150.0f});
        auto* zone = dump.AddComponent<BraskFPS::RadioactiveZone>();
        // Both counters are children of the dump and start inactive, so neither sounds until it is
        // switched on.
        zone->heigerSource = &Geiger("Geiger", dump);
        zone->heigerSourceHi = &Geiger("Geiger Hi", dump);
        // Nothing until the zone first measures how near the player is.
        zone->damage = 0.0f;
        zone->timeToDamage = 0.5f;

        // Covers x from -4 to -2 and so leaves 0.5 between it and the locomotive, whose side is at
        // -1.5: the train runs past without touching it, but a player who steps off on that side
        // can walk in.
        engine::Object& anomaly = Volume("Anomaly", {-3.0f, 1.5f, kHalt + 10.0f}, {2.0f, 3.0f, 2.0f});
        Speaker(anomaly);
        anomaly.AddComponent<Anomaly>()->anomalyEnterReaction =
            engine::AudioClip::Make("anomaly_reaction", 1.0f);

        // A flooded gravel pit west of the halt.
        engine::Object& look = world_.CreateObject("Post Processing");
        auto* volume = look.AddComponent<engine::PostProcessVolume>();
        const auto standard = engine::PostProcessProfile::Make("Standard");
        volume->profile = standard;
        engine::Object& pit = Volume("Water", {-30.0f, 1.0f, kHalt + 10.0f}, {12.0f, 4.0f, 12.0f});
        auto* water = pit.AddComponent<WaterVolumePostProcessing>();
        water->postProcessVolume = volume;
        water->standard = standard;
        water->water = engine::PostProcessProfile::Make("Underwater");
        pit.AddComponent<WaterVolumeTrigger>();

        // The line is blocked past the halt: riding in, the engine cuts off and the train pulls up
        // beside the crates.
        Volume("Engine Cut-off", {0.0f, 2.5f, kHalt - 20.0f}, {8.0f, 5.0f, 4.0f})
            .AddComponent<ControllingPP>()
            ->ControllerTrain = train_;
    }
    // Unlike Speaker, this leaves playOnAwake as it is and keeps the source quiet by holding its
    // object inactive. The clip name is built from the object's name, so Geiger gets geiger_Geiger
    // and the two counters ask for different clips.
    engine::Object& Geiger(const std::string& name, engine::Object& parent) {
        engine::Object& o = world_.CreateObject(name, &parent);
        auto* counter = o.AddComponent<engine::AudioSource>();
        counter->clip = engine::AudioClip::Make("geiger_" + name, 2.0f);
        counter->loop = true;
        o.SetActive(false);
        return o;
    }

    // --- A helicopter on its pad past the halt ------------------------------------------------------
    void Helicopter() {
        engine::Object& heli = world_.CreateObject("Helicopter");
        heli.SetPosition({30.0f, 0.0f, kHalt + 40.0f});
        auto* flight = heli.AddComponent<engine::Animator>();
        flight->AddStates(0, {"TakeOff"});
        // Left disabled so that the take-off does not play as the scene starts; the helipad's
        // trigger is handed this animator below.
        flight->SetEnabled(false);
        engine::Object& rotor = world_.CreateObject("Rotor", &heli);
        rotor.SetLocalPosition({0.0f, 3.0f, 0.0f});
        rotor.AddComponent<HeliRotor>();
        // The trigger covers z from 332 to 336, short of the helicopter at 340, so a player coming
        // from the halt meets it on the way there.
        Volume("Helipad", {30.0f, 1.5f, kHalt + 34.0f}, {6.0f, 3.0f, 4.0f})
            .AddComponent<HeliTrigger>()
            ->heliAnimator = flight;
    }

    // --- The opening, pause, game over and countdown --------------------------------------------------
    void Screens() {
        engine::Object& interfacePanel = *interface_;
        auto* comeIn = interfacePanel.AddComponent<engine::Animator>();
        comeIn->AddStates(0, {"ComePanel"});

        engine::Object& menus = ui::Canvas(world_, "Menus", 20);
        engine::Object& opening = ui::Panel(world_, menus, "Opening");
        ui::Label(world_, opening, "Opening Text", "The line north is the last way out.", 28);
        auto* intro = opening.AddComponent<ContainerAnimation>();
        // The opening gets both the interface and its animator, since the interface is inactive
        // when the scene starts and cannot bring itself in.
        intro->GamePlay = &interfacePanel;
        intro->UI = comeIn;
        ui::Bind(ui::MakeButton(world_, opening, "Skip Button", "Skip", ui::kBottomRight, {-120.0f, 80.0f}),
                 opening, "SkipThis");

        engine::Object& pause = ui::Panel(world_, menus, "Pause Panel");
        ui::Label(world_, pause, "Paused", "Paused", 48);
        pause.SetActive(false);
        engine::Object& gameOver = ui::Panel(world_, menus, SceneNames::kGameOverPanel);
        ui::Label(world_, gameOver, "Game Over", "You did not make it.", 48);
        gameOver.SetActive(false);

        // On an object of its own, outside the panels, so hiding one of them does not stop the
        // manager.
        engine::Object& manager = world_.CreateObject("Game Manager");
        auto* game = manager.AddComponent<GameManager>();
        game->IntroGamePlay = &opening;
        game->GamePlay = &interfacePanel;
        game->PausePanel = &pause;
        game->GamePanel = &interfacePanel;
        ui::Bind(ui::MakeButton(world_, interfacePanel, "Pause Button", "II", ui::kTopLeft, {80.0f, -60.0f}),
                 manager, "PauseBtn");
        ui::Bind(ui::MakeButton(world_, pause, "Resume Button", "Resume", ui::kCentre, {0.0f, -80.0f}),
                 manager, "PauseBtn");
        engine::Button& again =
            ui::MakeButton(world_, gameOver, "Try Again Button", "Try again", ui::kCentre, {0.0f, -80.0f});
        // The run's player, wired to this scene: it comes back to life at the entry.
        if (player_.stats != nullptr) {
            // The button gets two handlers, the player's Respawn here and the manager's below. The
            // manager's is bound whether or not there is a player with statistics.
            ui::Bind(again, *player_.body, "Respawn");
            // The statistics can belong to a player from an earlier level, so these four
            // references are replaced with objects of this scene; one left out would keep what the
            // earlier level set.
            player_.stats->UIA = &interfacePanel;
            player_.stats->UIG = &gameOver;
            player_.stats->EnemyA = spider_;
            player_.stats->respawnPoint = entry_;
        }
        ui::Bind(again, manager, "Respawn");

        // Under the interface, so it stays inactive with it until the opening gives way.
        engine::Object* countdown = &world_.CreateObject("Countdown", &interfacePanel);
        ui::Place(*countdown, ui::kTopRight, {-80.0f, -30.0f}, {120.0f, 40.0f});
        auto* clock = countdown->AddComponent<Timer>();
        clock->timeRemaining = 1800.0f;
        clock->timeText = countdown->AddComponent<engine::Text>();
        clock->IUPrincepal = &interfacePanel;
        clock->UIGameOver = &gameOver;
        clock->Enemy = spider_;

        // The scene starts on the opening; the interface comes in after it.
        interfacePanel.SetActive(false);
    }

    engine::World& world_;
    const GameTemplates& templates_;
    const std::vector<engine::Object*>& items_;
    engine::Object* entry_ = nullptr;
    LevelPlayer player_;
    engine::Object* interface_ = nullptr;
    engine::Object* locomotive_ = nullptr;
    railway::LocomotiveController* train_ = nullptr;
    engine::Object* spider_ = nullptr;
    engine::Object* impacts_ = nullptr;
    engine::Object* bullets_ = nullptr;
};

}  // namespace

// The builder is a temporary and is gone when this line ends; the world keeps what was made.
void RailwayScene::Build(engine::World& world, const GameTemplates& templates) {
    RailwayBuilder(world, templates).Build();
}

}  // namespace content

// The parts of the pick-up fixtures for the game's own pick-ups: a fake-resource factory and a blueprint
// factory over a registered game save. They instantiate the fake resource's pick-up base and pull in the
// save, so they compile apart from the rest of the fixture to keep each support unit small.

#include "scene/resources/BaseResourceTestSupport.h"

#include <string>

#include "app/save/NimboGameSaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Application.h"
#include "scene/resources/BlueprintResource.h"
#include "scene/resources/FakeResource.h"
#include "scene/resources/FakeResourceType.h"
#include "storage/save/testing/GameSaveTestSupport.h"
#include "storage/service/StorageService.h"

namespace wf::scene::testing {

FakeResource* BaseResourceTest::MakeFakeFactory() {
    GameObject* templateObject = GameObject::Create("XP");
    templateObject->SetActive(false);
    auto* fake = templateObject->AddComponent<FakeResource>();
    fake->SetType(FakeResourceType::XP);
    fake->SetResourceBehaviour(templateObject->AddComponent<TestBehaviour>());
    GameObject::Create("Fakes")->AddComponent<FakeResourceFactory>()->SetTemplates({fake});
    return fake;
}

BlueprintTest::BlueprintTest() = default;
BlueprintTest::~BlueprintTest() = default;

void BlueprintTest::SetUp() {
    BaseResourceTest::SetUp();
    Application::SetPersistentDataPath(dir.Path());
    storage::testing::RegisterGameSaveProvider();
    blueprints = GameObject::Create("Blueprints")->AddComponent<BlueprintResourceFactory>();
    blueprints->SetTemplates(
        {Blueprint("b7"), Blueprint(BlueprintResource::Default), Blueprint(BlueprintResource::Quest)});
}

void BlueprintTest::TearDown() {
    app::NimboGameSaveData::ResetForTests();
    storage::StorageService::ResetForTests();
    BaseResourceTest::TearDown();
}

BlueprintResource* BlueprintTest::Blueprint(const std::string& key) {
    GameObject* go = GameObject::Create("Blueprint_" + key);
    go->SetActive(false);
    auto* blueprint = go->AddComponent<BlueprintResource>();
    blueprint->SetType(key);
    blueprint->SetResourceBehaviour(go->AddComponent<TestBehaviour>());
    return blueprint;
}

}  // namespace wf::scene::testing

#pragma once
// Local notifications on Android: one channel "default", scheduled, sent and cancelled through the
// platform's notification centre. LocalNotificationsServiceModule_Stub stands for platforms without
// notifications: nothing is required and nothing happens.

#include "services/notifications/LocalNotification.h"

namespace wf::services {

class LocalNotificationsServiceModule_Android final : public ILocalNotificationsServiceModule {
public:
    static constexpr const char* DefaultChannelId = "default";
    static constexpr const char* DefaultChannelName = "Default Channel";
    static constexpr const char* DefaultChannelDescription = "Generic notifications";
    // The platform's default importance.
    static constexpr int DefaultChannelImportance = 3;

    LocalNotificationsPermission Permission() const override {
        return LocalNotificationsPermission::NotRequired;
    }
    // Registers the default channel when the platform has none with its id. The permission request on
    // start is not acted on: Android asks for none here.
    Task<void> RunAsync(const LocalNotificationsServiceConfig& config, CancellationToken token) override;
    Task<void> RequestPermissionAsync(CancellationToken) override { return CompletedTask(); }
    void OnBackground() override {}
    void OnForeground() override {}
    // With an Id: sent with that id, replacing a pending one; without: the platform's id is stored in Id.
    void AddNotification(LocalNotification& notification) override;
    // Cancels by its id when it has one.
    void RemoveNotification(const LocalNotification& notification) override;
    void RemoveNotification(int id) override;
    void RemoveAllNotifications() override;
    void OpenNotificationSettings() override;
};

class LocalNotificationsServiceModule_Stub final : public ILocalNotificationsServiceModule {
public:
    LocalNotificationsPermission Permission() const override {
        return LocalNotificationsPermission::NotRequired;
    }
    Task<void> RunAsync(const LocalNotificationsServiceConfig&, CancellationToken) override {
        return CompletedTask();
    }
    Task<void> RequestPermissionAsync(CancellationToken) override { return CompletedTask(); }
    void OnBackground() override {}
    void OnForeground() override {}
    void AddNotification(LocalNotification&) override {}
    void RemoveNotification(const LocalNotification&) override {}
    void RemoveNotification(int) override {}
    void RemoveAllNotifications() override {}
    void OpenNotificationSettings() override {}
};

}  // namespace wf::services

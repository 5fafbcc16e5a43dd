#pragma once

#include <string>

#include <gorv/Application.hpp>

// The input demo: a "Velmora" window whose "Tools" window shows a description of the last input
// event that reached the application.
class DemoApplication : public gorv::Application {
public:
    const std::string& getLastInput() const { return m_lastInput; }

protected:
    void onInit() override;
    void onRender(gorv::RenderTarget& target) override;
    void onImGuiRender() override;
    void onEvent(gorv::Event& event) override;

private:
    std::string m_lastInput;
};

/*
 * Passes readings from the view on to the caller and writes each to the recorder on the way, so
 * that a replay can use the same values.
 */
#include "shell/recording_host.h"

bool RecordingHost::IsFrameForeground() {
  const bool foreground = m_view.IsFrameForeground();
  m_recorder.Focus(foreground);
  return foreground;
}

TiltSample RecordingHost::ReadSensor() {
  const TiltSample tilt = m_view.ReadSensor();
  m_recorder.Tilt(tilt);
  return tilt;
}

ClientSizeReader RecordingClientSizeReader(ClientSizeReader read, ReplayRecorder& recorder) {
  return [read = std::move(read), &recorder] {
    const ClientSize size = read();
    recorder.ClientSize(size.width, size.height);
    return size;
  };
}

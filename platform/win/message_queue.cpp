/*
 * Hands messages from posting threads to the owning thread, oldest first, under one mutex; a post
 * wakes both a wait on the condition variable and, through the hook, a loop blocked elsewhere.
 */
#include "platform/win/message_queue.h"

#include <utility>

std::shared_ptr<MessageQueue> MessageQueue::OfCurrentThread() {
  thread_local const std::shared_ptr<MessageQueue> queue = std::make_shared<MessageQueue>();
  return queue;
}

void MessageQueue::Post(const MSG& msg) {
  std::function<void()> hook;
  {
    const std::lock_guard lock(m_mutex);
    m_messages.push_back(msg);
    // Copied under the lock and called after it is released, so a hook replaced or removed
    // meanwhile may still run once more.
    hook = m_wakeHook;
  }
  m_posted.notify_all();
  // Outside the lock: the hook may take locks of its own.
  if (hook) hook();
}

bool MessageQueue::Take(MSG& msg) {
  const std::lock_guard lock(m_mutex);
  if (m_messages.empty()) return false;
  msg = m_messages.front();
  m_messages.pop_front();
  return true;
}

bool MessageQueue::WaitUntilPosted(DWORD timeoutMs) {
  std::unique_lock lock(m_mutex);
  const auto posted = [this] { return !m_messages.empty(); };
  if (timeoutMs == INFINITE) {
    m_posted.wait(lock, posted);
    return true;
  }
  return m_posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), posted);
}

void MessageQueue::SetWakeHook(std::function<void()> hook) {
  const std::lock_guard lock(m_mutex);
  m_wakeHook = std::move(hook);
}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AboutMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>This version is the latest</source>
        <translation>当前已是最新版本</translation>
    </message>
    <message>
        <source>check</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>v2.1.1 available</source>
        <translation>v2.1.1 可用</translation>
    </message>
    <message>
        <source>update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Update successful</source>
        <translation>更新成功</translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation>更新失败</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Help center</source>
        <translation>帮助中心</translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation>隐私政策</translation>
    </message>
</context>
<context>
    <name>ConnectFailedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Connect failed</source>
        <translation>连接失败</translation>
    </message>
    <message>
        <source>Please check: </source>
        <translation>请检查：</translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>If the IP or PIN code is correct; </source>
        <translation>IP 或 PIN 码是否正确；</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>If your device is connected to the same  network with the receiver;</source>
        <translation>您的设备是否与接收端连接在同一网络；</translation>
    </message>
    <message>
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>If the isolation function of the router is disabled.</source>
        <translation>路由器的 AP 隔离功能是否已关闭。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CorvaneMainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Oh Snap!</source>
        <translation>糟糕！</translation>
    </message>
    <message>
        <source>Wi-Fi unconnected.</source>
        <translation>Wi-Fi 未连接。</translation>
    </message>
    <message>
        <source>Please check your Wi-Fi connection.</source>
        <translation>请检查您的 Wi-Fi 连接。</translation>
    </message>
    <message>
        <source>Connect to device</source>
        <translation>连接到设备</translation>
    </message>
    <message>
        <source>Incorrect information, please try again.</source>
        <translation>信息有误，请重试。</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>可用设备</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Make sure you are connected to the same network as the receiver&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Current network: SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;请确保与接收端连接在同一网络&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;当前网络：SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>You are connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投屏</translation>
    </message>
    <message>
        <source>Mirror control</source>
        <translation>反向控制</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>来源：</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>共享全屏</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>启用扩展屏幕</translation>
    </message>
    <message>
        <source>Cannot  previewed</source>
        <translation>无法预览</translation>
    </message>
    <message>
        <source>Please switch on BroadCast on the main device</source>
        <translation>请在主设备上开启广播</translation>
    </message>
    <message>
        <source>open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Make sure you are connected to the same network as the receiver.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Current network: %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;请确保与接收端连接在同一网络。&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt;当前网络：%1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>openfile</source>
        <translation>打开文件</translation>
    </message>
</context>
<context>
    <name>DeviceNameMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Up to 16 characters</source>
        <translation>最多 16 个字符</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>DeviceTitleItemWidget</name>
    <message>
        <source>My devices</source>
        <translation>我的设备</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>可用设备</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>ver 3.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>policy</source>
        <translation>隐私政策</translation>
    </message>
    <message>
        <source>protocol</source>
        <translation>服务协议</translation>
    </message>
    <message>
        <source>company_line</source>
        <translation>Corvane 科技有限公司</translation>
    </message>
    <message>
        <source>rights_notice</source>
        <translation>版权所有 © Corvane 科技有限公司。保留所有权利。</translation>
    </message>
    <message>
        <source>Ver:%1</source>
        <translation>v%1</translation>
    </message>
</context>
<context>
    <name>DialogChangeName</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>name show server</source>
        <translation>您的名称将显示在接收端</translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation>输入不能为空！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DialogCheckPort</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>str_close_server</source>
        <translation>端口占用，程序发生异常！请先退出 PlovexPro 接收端程序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>check portting</source>
        <translation>等待端口释放……</translation>
    </message>
</context>
<context>
    <name>DialogGetShorCut</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>please input shortcut </source>
        <translation>请输入快捷键</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>DialogInstallDriver</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>install_driver</source>
        <translation>首次使用需要安装驱动，否则无法使用虚拟拓展屏投屏功能。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>立即安装</translation>
    </message>
</context>
<context>
    <name>DialogLoading</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Connectting</source>
        <translation>正在连接...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>正在检查更新……</translation>
    </message>
</context>
<context>
    <name>DialogPassword</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>inputPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation>输入不能为空！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>验证中...</translation>
    </message>
    <message>
        <source>keep_same_network</source>
        <translation>输入错误或未连接到同一网络</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重新输入</translation>
    </message>
    <message>
        <source>please_retry</source>
        <translation>请重新输入</translation>
    </message>
    <message>
        <source>input %1 password</source>
        <translation>请输入%1的密码</translation>
    </message>
    <message>
        <source>input password</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPublic</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Accpet</source>
        <translation>接受</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>DialogReconnect</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ReconnectingTip01</source>
        <translation>网络异常！正在重连：%1 次（共 %2 次）</translation>
    </message>
</context>
<context>
    <name>DialogShortcut</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Shortcut Keys</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>start_stop_share</source>
        <translation>开始/停止分享</translation>
    </message>
    <message>
        <source>pause_resume</source>
        <translation>暂停/恢复分享</translation>
    </message>
    <message>
        <source>keep_mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>toDefault</source>
        <translation>恢复默认设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>DrawControlDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>InvitationMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Auto-accept</source>
        <translation>始终允许</translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation>总是提示</translation>
    </message>
</context>
<context>
    <name>InvitationMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>LanguageMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Ch_simp</source>
        <translation>中文简体</translation>
    </message>
    <message>
        <source>Ch_trad</source>
        <translation>繁體中文</translation>
    </message>
</context>
<context>
    <name>LanguageMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>MirrorContradictToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投屏</translation>
    </message>
    <message>
        <source>We&apos;re sorry to inform that &apos;Mirror&apos; and &apos;Mirror control&apos; cannot be turned on at the same time</source>
        <translation>抱歉，“投屏”和“反向控制”无法同时开启</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>MirrorControlRefusedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>已拒绝</translation>
    </message>
    <message>
        <source>Administrator refused your mirror control request.</source>
        <translation>管理员拒绝了您的反向控制请求。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新请求</translation>
    </message>
</context>
<context>
    <name>MirrorDisableToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror disable</source>
        <translation>投屏功能已关闭</translation>
    </message>
</context>
<context>
    <name>MirrorFileDisableToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Share items disable</source>
        <translation>文件分享功能已关闭</translation>
    </message>
</context>
<context>
    <name>MirrorInviteToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror invite</source>
        <translation>投屏邀请</translation>
    </message>
    <message>
        <source>Administrator is inviting you to mirror.</source>
        <translation>管理员邀请您投屏。</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>拒绝</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>接受</translation>
    </message>
</context>
<context>
    <name>MirrorPreviewRequestToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>投屏</translation>
    </message>
    <message>
        <source>You are already in the queue for casting with screen preview, please wait a moment.</source>
        <translation>您已在预览投屏队列中，请稍候。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MirrorRequestRefusedToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>已拒绝</translation>
    </message>
    <message>
        <source>Administrator refused your connect request.</source>
        <translation>管理员拒绝了您的连接请求。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新请求</translation>
    </message>
</context>
<context>
    <name>MirrorRequestTimeoutToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Time out !</source>
        <translation>请求超时！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>重新请求</translation>
    </message>
</context>
<context>
    <name>MirrorRequestToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Waiting for administrator&apos;s permission</source>
        <translation>等待管理员允许</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MirrorSourceChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>共享全屏</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>启用扩展屏幕</translation>
    </message>
</context>
<context>
    <name>MirrorSourceWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>OpenWindow</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>PassWordToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>PIN Code for Tarvenna 1</source>
        <translation>Tarvenna 1 的 PIN 码</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>PIN Code for %1</source>
        <translation>%1 的 PIN 码</translation>
    </message>
</context>
<context>
    <name>PassWorddialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>str_loard...</source>
        <translation>正在验证中...</translation>
    </message>
    <message>
        <source>str_input_password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>str_password_erro</source>
        <translation>密码错误！</translation>
    </message>
</context>
<context>
    <name>PlaceHolderTextWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>PIN Code or IP</source>
        <translation>PIN码或IP地址</translation>
    </message>
</context>
<context>
    <name>PreviewDrawWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>ScreenShotToastWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Screenshot “2022-10-25-08-12-23.png” successfully saved to desktop</source>
        <translation>截图“2022-10-25-08-12-23.png”已成功保存到桌面</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>截图失败</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>截图“%1”已成功保存到桌面</translation>
    </message>
</context>
<context>
    <name>SettingsMenuChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>设备名</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Invitation</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation>虚拟声卡</translation>
    </message>
</context>
<context>
    <name>SettingsMenuChooseWidget1</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation>虚拟声卡</translation>
    </message>
</context>
<context>
    <name>SettingsMenuWidget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>ShareItemsErrorToastDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The file cannot open.</source>
        <translation>文件无法打开。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>重新发送</translation>
    </message>
</context>
<context>
    <name>TabChooseWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>View</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Share Items</source>
        <translation>分享文件</translation>
    </message>
</context>
<context>
    <name>UpdateMessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>updateTip</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>UpdateProgressDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%L1 Bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 KB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1 GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating</source>
        <translation>正在下载</translation>
    </message>
    <message>
        <source>DownloadError</source>
        <translation>下载出错！</translation>
    </message>
    <message>
        <source>CheckingFile</source>
        <translation>正在校验文件</translation>
    </message>
    <message>
        <source>CheckingFileFailed</source>
        <translation>文件校验失败！</translation>
    </message>
</context>
<context>
    <name>desktop_preview</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>desktop_preview_bottom_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>desktop_preview_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>desktop_preview_second_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>desktop_preview_v2</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
<context>
    <name>desktop_radioview</name>
    <message>
        <source>Brenlow</source>
        <translation>Brenlow</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar_fullscreen</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_v2</name>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_v2_fullscreen</name>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
</context>
<context>
    <name>messageBox</name>
    <message>
        <source>str_ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Plovex</translation>
    </message>
    <message>
        <source>str_version</source>
        <translation>版本信息：</translation>
    </message>
    <message>
        <source>str_copyright</source>
        <translation>版权所有 © Corvane 科技有限公司。保留所有权利。</translation>
    </message>
    <message>
        <source>str_company_website</source>
        <translation>官方网站：</translation>
    </message>
</context>
<context>
    <name>mirror_voice_widget</name>
    <message>
        <source>Form</source>
        <translation>Corvane Cast</translation>
    </message>
</context>
</TS>

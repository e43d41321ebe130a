<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Corvane Cast</source>
        <translation type="unfinished">Corvane Cast</translation>
    </message>
    <message>
        <source>This version is the latest</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>v2.1.1 available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update successful</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Privacy policy</source>
        <translation type="unfinished"></translation>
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
        <translation>Échec de la connexion</translation>
    </message>
    <message>
        <source>Please check: </source>
        <translation>Veuillez vérifier : </translation>
    </message>
    <message>
        <source>1.</source>
        <translation>1.</translation>
    </message>
    <message>
        <source>If the IP or PIN code is correct; </source>
        <translation>si l&apos;IP ou le code PIN est correct ;</translation>
    </message>
    <message>
        <source>2.</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>If your device is connected to the same  network with the receiver;</source>
        <translation>si votre appareil est sur le même réseau que le récepteur ;</translation>
    </message>
    <message>
        <source>3.</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>If the isolation function of the router is disabled.</source>
        <translation>si l&apos;isolation des clients du routeur est désactivée.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Oups !</translation>
    </message>
    <message>
        <source>Wi-Fi unconnected.</source>
        <translation>Wi-Fi non connecté.</translation>
    </message>
    <message>
        <source>Please check your Wi-Fi connection.</source>
        <translation>Veuillez vérifier votre connexion Wi-Fi.</translation>
    </message>
    <message>
        <source>Connect to device</source>
        <translation>Se connecter à un appareil</translation>
    </message>
    <message>
        <source>Incorrect information, please try again.</source>
        <translation>Informations incorrectes, veuillez réessayer.</translation>
    </message>
    <message>
        <source>Or</source>
        <translation>Ou</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>Appareils disponibles</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Make sure you are connected to the same network as the receiver&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Current network: SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; color: rgba(60, 60, 67, 0.6);&quot;&gt;Assurez-vous d&apos;être connecté au même réseau que le récepteur&lt;/span&gt;. &lt;span style=&quot; color:rgb(24, 144, 255);&quot;&gt;Réseau actuel : SSID&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>You are connected</source>
        <translation>Vous êtes connecté</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Recopier</translation>
    </message>
    <message>
        <source>Mirror control</source>
        <translation>Contrôler</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Source :</translation>
    </message>
    <message>
        <source>Share full screen</source>
        <translation>Partager tout l&apos;écran</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation>Activer l&apos;écran étendu</translation>
    </message>
    <message>
        <source>Cannot  previewed</source>
        <translation>Aperçu impossible</translation>
    </message>
    <message>
        <source>Please switch on BroadCast on the main device</source>
        <translation>Veuillez activer la diffusion sur l&apos;appareil principal</translation>
    </message>
    <message>
        <source>open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Make sure you are connected to the same network as the receiver.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Current network: %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&apos;color:rgba(60,60,67,0.6);&apos;&gt;Assurez-vous d&apos;être connecté au même réseau que le récepteur.&lt;/span&gt;&lt;span style=&apos;color:rgb(24, 144, 255);&apos;&gt; Réseau actuel : %1&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>openfile</source>
        <translation>Ouvrir un fichier</translation>
    </message>
</context>
<context>
    <name>DeviceNameMenuDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Up to 16 characters</source>
        <translation>16 caractères au maximum</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
</context>
<context>
    <name>DeviceTitleItemWidget</name>
    <message>
        <source>My devices</source>
        <translation>Mes appareils</translation>
    </message>
    <message>
        <source>Available devices</source>
        <translation>Appareils disponibles</translation>
    </message>
</context>
<context>
    <name>DialogAbout</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ver 3.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>company_line</source>
        <translation>Corvane Technology Co., Ltd.</translation>
    </message>
    <message>
        <source>rights_notice</source>
        <translation>Copyright © Corvane Technology Co., Ltd. Tous droits réservés.</translation>
    </message>
    <message>
        <source>Ver:%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogChangeName</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>name show server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
</context>
<context>
    <name>DialogCheckPort</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>str_close_server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>check portting</source>
        <translation type="unfinished"></translation>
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
        <translation>Saisissez un raccourci clavier</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>DialogInstallDriver</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>install_driver</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogLoading</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connectting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPassword</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>inputPS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keep_same_network</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please_retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>input %1 password</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deny</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accpet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
</context>
<context>
    <name>DialogReconnect</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>ReconnectingTip01</source>
        <translation type="unfinished"></translation>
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
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>start_stop_share</source>
        <translation>Démarrer/arrêter le partage</translation>
    </message>
    <message>
        <source>pause_resume</source>
        <translation>Suspendre/reprendre le partage</translation>
    </message>
    <message>
        <source>keep_mute</source>
        <translation>Muet</translation>
    </message>
    <message>
        <source>toDefault</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>NONE</source>
        <translation>Aucun</translation>
    </message>
</context>
<context>
    <name>DrawControlDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Notify me</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>French</source>
        <translation type="unfinished"></translation>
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
        <translation>Diffusion</translation>
    </message>
    <message>
        <source>We&apos;re sorry to inform that &apos;Mirror&apos; and &apos;Mirror control&apos; cannot be turned on at the same time</source>
        <translation>Désolé, « Diffusion » et « Contrôle à distance » ne peuvent pas être activés en même temps</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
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
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Administrator refused your mirror control request.</source>
        <translation>L&apos;administrateur a refusé votre demande de contrôle à distance.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Redemander</translation>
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
        <translation>Diffusion désactivée</translation>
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
        <translation>Partage de fichiers désactivé</translation>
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
        <translation>Invitation à diffuser</translation>
    </message>
    <message>
        <source>Administrator is inviting you to mirror.</source>
        <translation>L&apos;administrateur vous invite à diffuser votre écran.</translation>
    </message>
    <message>
        <source>Refuse</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accepter</translation>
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
        <translation>Diffusion</translation>
    </message>
    <message>
        <source>You are already in the queue for casting with screen preview, please wait a moment.</source>
        <translation>Vous êtes déjà dans la file d&apos;attente de diffusion avec aperçu, veuillez patienter.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation>Refusé</translation>
    </message>
    <message>
        <source>Administrator refused your connect request.</source>
        <translation>L&apos;administrateur a refusé votre demande de connexion.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Redemander</translation>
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
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Time out !</source>
        <translation>Délai dépassé !</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Redemander</translation>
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
        <translation>En attente...</translation>
    </message>
    <message>
        <source>Waiting for administrator&apos;s permission</source>
        <translation>En attente de l&apos;autorisation de l&apos;administrateur</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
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
        <translation type="unfinished">Partager tout l&apos;écran</translation>
    </message>
    <message>
        <source>Enable extend screen</source>
        <translation type="unfinished">Activer l&apos;écran étendu</translation>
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
        <translation>Code PIN de Tarvenna 1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>PIN Code for %1</source>
        <translation>Code PIN de %1</translation>
    </message>
</context>
<context>
    <name>PassWorddialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>str_loard...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>str_input_password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>str_password_erro</source>
        <translation type="unfinished"></translation>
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
        <translation>Code PIN ou IP</translation>
    </message>
</context>
<context>
    <name>PreviewDrawWidget</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation>Capture d&apos;écran « 2022-10-25-08-12-23.png » enregistrée sur le bureau</translation>
    </message>
    <message>
        <source>Screenshot failed</source>
        <translation>Échec de la capture d&apos;écran</translation>
    </message>
    <message>
        <source>Screenshot &quot;%1&quot; successfully saved to desktop</source>
        <translation>Capture d&apos;écran « %1 » enregistrée sur le bureau</translation>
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
        <translation>À propos</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Nom de l&apos;appareil</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Invitation</source>
        <translation>Invitation</translation>
    </message>
    <message>
        <source>Virtual Audio Cable</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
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
        <translation>Erreur</translation>
    </message>
    <message>
        <source>The file cannot open.</source>
        <translation>Impossible d&apos;ouvrir le fichier.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Resend</source>
        <translation>Renvoyer</translation>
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
        <translation>Connexion</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Share Items</source>
        <translation>Partager</translation>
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
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>updateTip</source>
        <translation>Information</translation>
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
        <translation>Annuler</translation>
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
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>DownloadError</source>
        <translation>Erreur de téléchargement !</translation>
    </message>
    <message>
        <source>CheckingFile</source>
        <translation>Vérification du fichier</translation>
    </message>
    <message>
        <source>CheckingFileFailed</source>
        <translation>Échec de la vérification du fichier !</translation>
    </message>
</context>
<context>
    <name>desktop_preview</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>desktop_preview_menubar</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>desktop_preview_second_menubar</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>desktop_preview_v2</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation>Formulaire</translation>
    </message>
</context>
<context>
    <name>desktop_radioview_menubar_fullscreen</name>
    <message>
        <source>Form</source>
        <translation>Formulaire</translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plovex</source>
        <translation>Corvane Cast</translation>
    </message>
    <message>
        <source>str_version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>str_copyright</source>
        <translation>Copyright © Corvane Technology Co., Ltd. Tous droits réservés.</translation>
    </message>
    <message>
        <source>str_company_website</source>
        <translation>Site web : </translation>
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
